#include "Form.h"

#include "Application.h"
#include "ControlWidget.h"

#include "platform/core/ValueReader.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>

namespace {

// The form's window: it tells the form when something else (the window manager) moved
// it, so that the form can hold it to its own rules.
class FormWidget : public ControlWidget<QWidget> {
public:
    explicit FormWidget(TForm& form) : form_(form) {}

protected:
    void moveEvent(QMoveEvent* event) override
    {
        ControlWidget<QWidget>::moveEvent(event);
        form_.WidgetMoved(pos());
    }

private:
    TForm& form_;
};

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, new FormWidget(*this))
{
    static_cast<FormWidget*>(Widget())->SetControl(this);
    SetVisible(false);
}

TForm::~TForm()
{
    if (Application() != nullptr) {
        Application()->FormDestroyed(this);
    }
}

void TForm::Destroy()
{
    // OnDestroy must run while the whole form still exists, before any destructor; a
    // form whose construction failed never ran OnCreate and runs no OnDestroy either.
    if (created_ && OnDestroy) {
        Application()->Guard([&] { OnDestroy(this); });
    }
    delete this;
}

void TForm::AfterConstruction()
{
    created_ = true;
    if (OnCreate) {
        OnCreate(this);
    }
}

bool TForm::PaintsBackground() const
{
    return Widget() == nullptr || !Widget()->testAttribute(Qt::WA_TranslucentBackground);
}

QString TForm::Caption() const
{
    return Widget() != nullptr ? Widget()->windowTitle() : QString();
}

void TForm::SetCaption(const QString& caption)
{
    if (Widget() != nullptr) {
        Widget()->setWindowTitle(caption);
    }
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    if (Widget() != nullptr) {
        Widget()->setWindowFlag(Qt::FramelessWindowHint, style == ControlTypes::bsNone);
    }
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    QPoint position(left, top);
    if (position != BoundsRect().topLeft()) {
        position = PositionChanging(position);
    }
    TWinControl::SetBounds(position.x(), position.y(), width, height);
}

void TForm::WidgetMoved(QPoint position)
{
    if (position == BoundsRect().topLeft() || !Widget()->isVisible()) {
        return;
    }
    // Taken as a proposal like any other move; corrected when the rules say otherwise.
    SetBounds(position.x(), position.y(), Width(), Height());
}

void TForm::Show()
{
    if (autoSize_) {
        QRect used;
        for (TControl* control : Controls()) {
            if (control->Visible()) {
                used |= control->BoundsRect();
            }
        }
        if (!used.isEmpty()) {
            SetBounds(Left(), Top(), used.right() + 1, used.bottom() + 1);
        }
    }
    if (position_ == ControlTypes::poScreenCenter || position_ == ControlTypes::poDesktopCenter) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        SetBounds(screen.x() + (screen.width() - Width()) / 2, screen.y() + (screen.height() - Height()) / 2,
                  Width(), Height());
    }
    ApplyAppearance();
    SetVisible(true);
    Widget()->show();
}

void TForm::Close()
{
    if (Widget() != nullptr) {
        Widget()->close();
    }
}

bool TForm::ReadCustomValue(QStringView name, TValueReader& reader)
{
    if (name == u"TextHeight") {
        textHeight_ = reader.ReadInteger();
        return true;
    }
    return TWinControl::ReadCustomValue(name, reader);
}

TEventSlot* TForm::EventSlot(QStringView name)
{
    if (name == u"OnCreate") {
        return &OnCreate;
    }
    if (name == u"OnDestroy") {
        return &OnDestroy;
    }
    return TWinControl::EventSlot(name);
}
