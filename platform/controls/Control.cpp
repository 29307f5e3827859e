/*
 * Bridges each control to its Qt widget. Bounds, visibility, hint, colour and font are stored on
 * the control and pushed to the widget. Inherited values (ParentColor, ParentFont, ParentShowHint)
 * are pulled from the containing TWinControl when the control is attached and whenever that parent
 * changes. SetParent is where a control is placed on screen, and colour and font changes then
 * cascade down through Controls(). Qt mouse events enter through the Widget* handlers, which
 * convert them to TMouseButton and TShiftState and call the virtual Mouse* and Click methods under
 * Application()->Guard. TWinControl keeps the child list that SetParent maintains.
 */
#include "Control.h"

#include "Application.h"

#include "platform/graphics/Contrast.h"

#include <QMouseEvent>

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget)
{
    // Tells the control's own font changes apart from copies of the parent's font. A change made
    // while applyingParentFont_ is set keeps the font inherited, and any other change ends the
    // inheritance. Either way the widget is redrawn with the new font.
    font_.OnChange = [this](TPersistent*) {
        if (!applyingParentFont_) {
            parentFont_ = false;
        }
        ApplyFont();
    };
}

TControl::~TControl()
{
    // Leaves the parent's list first, so the parent keeps no pointer to this control.
    SetParent(nullptr);
    // widget_ is a QPointer: if Qt already deleted the widget, data() is null and this delete does
    // nothing.
    delete widget_.data();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        // removeAll drops every entry for this control, so a duplicate can never be left behind.
        parent_->controls_.removeAll(this);
    }
    parent_ = parent;
    // Without a widget only the pointer changes; the control is not added to the new parent's
    // list.
    if (widget_ == nullptr) {
        return;
    }
    if (parent_ == nullptr) {
        widget_->setParent(nullptr);
        return;
    }
    parent_->controls_.append(this);
    // The widget goes under the parent's ClientWidget and then gets the stored bounds and
    // visibility, which were only recorded while there was no parent.
    widget_->setParent(parent_->ClientWidget());
    widget_->setGeometry(bounds_);
    widget_->setVisible(visible_);
    ParentFontChanged();
    ParentShowHintChanged();
    // An inherited colour is fetched and shown by ParentColorChanged. An own colour, such as one
    // set by SetInitialColor, has not been shown yet, so ApplyAppearance shows it.
    if (parentColor_) {
        ParentColorChanged();
    } else {
        ApplyAppearance();
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* control = qobject_cast<TWinControl*>(parent)) {
        SetParent(control);
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes are clamped to zero; for example, SetBounds(10, 20, -5, 30) stores width 0
    // and height 30.
    bounds_ = QRect(left, top, qMax(0, width), qMax(0, height));
    if (widget_ != nullptr) {
        widget_->setGeometry(bounds_);
    }
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    // Without a parent, only hiding reaches the widget. Showing waits until SetParent applies the
    // stored flag.
    if (widget_ != nullptr && (parent_ != nullptr || !visible)) {
        widget_->setVisible(visible);
    }
}

void TControl::SetEnabled(bool enabled)
{
    // Enabled is not stored on the control: without a widget the call has no effect, and Enabled()
    // then reports true.
    if (widget_ != nullptr) {
        widget_->setEnabled(enabled);
    }
}

void TControl::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetHintKeys(const QString& keys)
{
    hintKeys_ = keys;
    UpdateToolTip();
}

bool TControl::ShowHint() const
{
    // Walks up while ParentShowHint is on, stopping at the first ancestor that has it off or has
    // no parent.
    if (parentShowHint_ && parent_ != nullptr) {
        return parent_->ShowHint();
    }
    return showHint_;
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    // An explicit setting ends inheritance, as SetColor does for ParentColor.
    parentShowHint_ = false;
    UpdateToolTip();
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    parentShowHint_ = parentShowHint;
    UpdateToolTip();
}

void TControl::ParentShowHintChanged()
{
    UpdateToolTip();
    // Each child re-reads ShowHint() through this control, so the whole subtree's tooltips follow.
    if (auto* container = qobject_cast<TWinControl*>(this)) {
        for (TControl* child : container->Controls()) {
            child->ParentShowHintChanged();
        }
    }
}

void TControl::UpdateToolTip()
{
    if (widget_ != nullptr) {
        // The keys are added only when both strings are present. Hint "Save" with keys "Ctrl+S"
        // gives "Save\nCtrl+S", and keys without a hint give an empty tooltip.
        const QString keys = hintKeys_.isEmpty() || hint_.isEmpty() ? QString() : u'\n' + hintKeys_;
        widget_->setToolTip(ShowHint() ? hint_ + keys : QString());
    }
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    parentColor_ = false;
    ApplyAppearance();
}

// Stores the colour without touching the widget, so constructors can call it; SetParent shows it
// later.
void TControl::SetInitialColor(TColor color)
{
    color_ = color;
    parentColor_ = false;
}

void TControl::SetParentColor(bool parentColor)
{
    parentColor_ = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // Without a parent the stored colour is kept and simply shown again.
    if (parentColor_ && parent_ != nullptr) {
        color_ = parent_->Color();
    }
    ApplyAppearance();
}

void TControl::ApplyAppearance()
{
    ApplyColor();
    // The text colour can depend on the background through ShownTextColor, so the font is
    // reapplied whenever the colour is.
    ApplyFont();
    if (auto* container = qobject_cast<TWinControl*>(this)) {
        // Children with their own colour also redraw here, because their shown background may come
        // through this control.
        for (TControl* child : container->Controls()) {
            child->ParentColorChanged();
        }
    }
}

QColor TControl::ShownBackground() const
{
    // A control that does not fill its background shows what its parent shows, recursively up the
    // chain.
    if (!PaintsBackground() && parent_ != nullptr) {
        return parent_->ShownBackground();
    }
    return ToQColor(color_);
}

QColor TControl::ShownTextColor() const
{
    const QColor colour = font_.ToQColor();
    // Only a system colour is passed through ReadableOn; a colour set explicitly stays exactly as
    // given.
    return IsSystemColor(font_.Color()) ? ReadableOn(colour, ShownBackground()) : colour;
}

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!parentFont_ || parent_ == nullptr) {
        return;
    }
    // The flag keeps parentFont_ true while the font's OnChange handler redraws the widget with
    // the copied font.
    applyingParentFont_ = true;
    font_.Assign(parent_->Font());
    applyingParentFont_ = false;
}

void TControl::ApplyFont()
{
    if (widget_ == nullptr) {
        return;
    }
    widget_->setFont(font_.ToQFont());
    const QColor text = ShownTextColor();
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    // Selected text is made readable on the highlight for the Active and Inactive groups. The
    // Disabled group is left as the style made it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor selected = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::HighlightedText, ReadableOn(selected, palette.color(group, QPalette::Highlight)));
    }
    widget_->setPalette(palette);
}

void TControl::ApplyColor()
{
    if (widget_ == nullptr) {
        return;
    }
    // The widget stops filling its background, so the parent shows through; the palette is left
    // unchanged.
    if (!PaintsBackground()) {
        widget_->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget_->palette();
    // Both roles are set: Window serves plain widgets and Base serves entry fields.
    palette.setColor(QPalette::Window, ToQColor(color_));
    palette.setColor(QPalette::Base, ToQColor(color_));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::BringToFront()
{
    if (widget_ != nullptr) {
        widget_->raise();
    }
}

TEventSlot* TControl::EventSlot(QStringView name)
{
    if (name == u"OnClick") {
        return &OnClick;
    }
    if (name == u"OnMouseDown") {
        return &OnMouseDown;
    }
    if (name == u"OnMouseMove") {
        return &OnMouseMove;
    }
    if (name == u"OnMouseUp") {
        return &OnMouseUp;
    }
    return TComponent::EventSlot(name);
}

void TControl::ClickAsTheUser()
{
    // Goes through the same guard as a real mouse click does.
    Application()->Guard([&] { Click(); });
}

void TControl::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TControl::WidgetMousePress(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Only a press of the left button arms a click for the matching release.
    leftPressed_ = event->button() == Qt::LeftButton;
    const TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
    Application()->Guard([&] { MouseDown(ToMouseButton(event->button()), shift, at.x(), at.y()); });
}

void TControl::WidgetMouseDoubleClick(QMouseEvent* event)
{
    // The second press of a double click is a press, but its release is no click.
    const QPoint at = event->position().toPoint();
    leftPressed_ = false;
    // ssDouble marks the second press, so MouseDown handlers can tell it from a single press.
    const TShiftState shift = ToShiftState(event->modifiers(), event->buttons()) | ControlTypes::ssDouble;
    Application()->Guard([&] { MouseDown(ToMouseButton(event->button()), shift, at.x(), at.y()); });
}

void TControl::WidgetMouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
    Application()->Guard([&] { MouseMove(shift, at.x(), at.y()); });
}

void TControl::WidgetMouseRelease(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A click needs a left release after an armed left press, inside the widget's rect. A press at
    // (5,5) released at (-3,5) gives no click.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && widget_ != nullptr &&
                       widget_->rect().contains(at);
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = false;
    }
    const TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
    // The click comes first, while the control still shows itself pressed.
    QPointer<QWidget> alive(widget_);
    if (click) {
        Application()->Guard([&] { Click(); });
    }
    if (alive != nullptr) {
        Application()->Guard([&] { MouseUp(ToMouseButton(event->button()), shift, at.x(), at.y()); });
    }
}

void TControl::WidgetEnter()
{
    Application()->Guard([&] { MouseEnter(); });
}

void TControl::WidgetLeave()
{
    Application()->Guard([&] { MouseLeave(); });
}

TWinControl::~TWinControl()
{
    for (TControl* control : controls_) {
        // Clears the children's pointers back to this control, so their later SetParent calls or
        // destructors never touch this list.
        control->parent_ = nullptr;
    }
}

void TWinControl::ApplyFont()
{
    TControl::ApplyFont();
    // After its own font is shown, children with ParentFont copy it, and through their own
    // ApplyFont their children do the same.
    for (TControl* child : controls_) {
        child->ParentFontChanged();
    }
}

TMouseButton ToMouseButton(Qt::MouseButton button)
{
    // Any other button, including none, is reported as mbLeft.
    switch (button) {
    case Qt::RightButton:
        return ControlTypes::mbRight;
    case Qt::MiddleButton:
        return ControlTypes::mbMiddle;
    default:
        return ControlTypes::mbLeft;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Starts empty and sets each flag on its own; Shift held while the left button is down gives
    // ssShift|ssLeft, which is 9.
    TShiftState shift;
    shift.setFlag(ControlTypes::ssShift, modifiers.testFlag(Qt::ShiftModifier));
    shift.setFlag(ControlTypes::ssAlt, modifiers.testFlag(Qt::AltModifier));
    shift.setFlag(ControlTypes::ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    shift.setFlag(ControlTypes::ssLeft, buttons.testFlag(Qt::LeftButton));
    shift.setFlag(ControlTypes::ssRight, buttons.testFlag(Qt::RightButton));
    shift.setFlag(ControlTypes::ssMiddle, buttons.testFlag(Qt::MiddleButton));
    return shift;
}
