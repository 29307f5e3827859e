#include "Label.h"

#include "ControlWidget.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

namespace {

// A class name of its own, by which Qt asks for its description to screen readers.
class LabelWidget : public ControlWidget<QWidget> {
    Q_OBJECT
public:
    explicit LabelWidget(const TLabel& label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), label_.TextFlags(), label_.Caption());
    }

private:
    const TLabel& label_;
};

}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new LabelWidget(*this))
{
    static_cast<LabelWidget*>(Widget())->SetControl(this);
}

void TLabel::SetCaption(const QString& caption)
{
    const bool changed = caption != caption_;
    caption_ = caption;
    Adjust();
    if (focusControl_ != nullptr) {
        focusControl_->Widget()->setAccessibleName(AccessibleText());
    }
    // A screen reader announces a caption that changes, as after a topic switch.
    if (changed && Widget() != nullptr) {
        QAccessibleEvent event(Widget(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString TLabel::AccessibleText() const
{
    // "&&" draws one ampersand, a single one underlines the next letter.
    QString text;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == u'&' && i + 1 < caption_.size()) {
            ++i;
        }
        text += caption_[i];
    }
    return text;
}

void TLabel::SetFocusControl(TControl* control)
{
    focusControl_ = control;
    if (control != nullptr) {
        control->Widget()->setAccessibleName(AccessibleText());
    }
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Adjust();
}

void TLabel::SetLayout(TTextLayout layout)
{
    layout_ = layout;
    Adjust();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Adjust();
}

void TLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    ApplyAppearance();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    Adjust();
}

int TLabel::TextFlags() const
{
    int flags = alignment_ == ControlTypes::taCenter        ? Qt::AlignHCenter
                : alignment_ == ControlTypes::taRightJustify ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    flags |= layout_ == ControlTypes::tlCenter ? Qt::AlignVCenter : layout_ == ControlTypes::tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) {
        flags |= Qt::TextWordWrap;
    }
    return flags | Qt::TextShowMnemonic;
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    Adjust();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    Adjust();
}

void TLabel::Adjust()
{
    if (Widget() == nullptr) {
        return;
    }
    // While the label is read its size waits for all its settings: AutoSize may come
    // after the caption, the font and the size it turns off.
    if (autoSize_ && !wordWrap_ && !IsLoading()) {
        const QSize size = QFontMetrics(Font()->ToQFont()).size(Qt::TextShowMnemonic, caption_);
        SetBounds(Left(), Top(), size.width(), size.height());
    }
    Widget()->update();
}

#include "Label.moc"
