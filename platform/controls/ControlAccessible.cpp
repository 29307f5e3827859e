/*
 * Gives Qt's accessibility layer descriptions of self-drawn controls through a factory that is
 * installed once. DescribeControl only accepts ControlWidget<QWidget> objects whose control is
 * set. It returns a label, image or Grouping interface for a TLabel, TImage or TPanel, and null
 * for anything else, so that Qt's own factories answer. The interfaces hold the control through a
 * QPointer and read it on every query, so role, name and actions follow later changes.
 */
#include "ControlAccessible.h"

#include "ControlWidget.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"

#include <QAccessibleWidget>

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    LabelAccessible(QWidget* widget, const TLabel& label)
        : QAccessibleWidget(widget, QAccessible::StaticText), label_(&label)
    {
    }

    // Asked each time: Qt keeps the description while the widget lives.
    QAccessible::Role role() const override
    {
        // A label marked as a heading reads as one; otherwise it is static text, including after
        // the label is gone.
        return label_ != nullptr && label_->Heading() ? QAccessible::Heading : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An explicit accessibleName on the widget wins; otherwise the label supplies its own
        // text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && label_ != nullptr) {
            return label_->AccessibleText();
        }
        return QAccessibleWidget::text(kind);
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        // For a Labelled query, the widget of the label's FocusControl is added to Qt's own
        // relations.
        if ((match & QAccessible::Labelled) && label_ != nullptr && label_->FocusControl() != nullptr) {
            if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(label_->FocusControl()->Widget())) {
                related.append({named, QAccessible::Labelled});
            }
        }
        return related;
    }

private:
    QPointer<const TLabel> label_;
};

class ImageAccessible : public QAccessibleWidget {
public:
    ImageAccessible(QWidget* widget, TImage& image) : QAccessibleWidget(widget, QAccessible::Graphic), image_(&image) {}

    QAccessible::Role role() const override
    {
        // An image with an OnClick handler presents itself as a push button.
        return image_ != nullptr && image_->OnClick ? QAccessible::Button : QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && image_ != nullptr) {
            return image_->Hint();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return Clickable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (Clickable() && action == pressAction()) {
            image_->ClickAsTheUser();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (Clickable() && action == pressAction() && !image_->HintKeys().isEmpty()) {
            return {image_->HintKeys()};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // A disabled image offers no press action, even when it has a click handler.
    bool Clickable() const { return role() == QAccessible::Button && widget()->isEnabled(); }

    QPointer<TImage> image_;
};

QAccessibleInterface* DescribeControl(const QString&, QObject* object)
{
    // dynamic_cast is used because ControlWidget has no Q_OBJECT. It only matches widgets built on
    // ControlWidget<QWidget>.
    auto* widget = dynamic_cast<ControlWidget<QWidget>*>(object);
    if (widget == nullptr || widget->Control() == nullptr) {
        return nullptr;
    }
    if (const auto* label = qobject_cast<const TLabel*>(widget->Control())) {
        return new LabelAccessible(widget, *label);
    }
    if (auto* image = qobject_cast<TImage*>(widget->Control())) {
        return new ImageAccessible(widget, *image);
    }
    if (qobject_cast<const TPanel*>(widget->Control()) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    return nullptr;
}

}  // namespace

void InstallControlAccessibility()
{
    // A function-local static runs its initializer once, so later calls never install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(DescribeControl);
        return true;
    }();
    (void)installed;
}
