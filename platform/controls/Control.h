#pragma once
// A control: a component that owns one Qt widget and gives it the published
// properties and events the form stream and the program use. Windowed controls
// (TWinControl) can hold other controls.

#include "ControlTypes.h"
#include "Font.h"

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"

#include <QPointer>
#include <QWidget>

class QMouseEvent;
class TWinControl;

class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(GraphicsTypes::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
public:
    ~TControl() override;

    QWidget* Widget() const { return widget_; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return bounds_.x(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    int Top() const { return bounds_.y(); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    int Width() const { return bounds_.width(); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    int Height() const { return bounds_.height(); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);
    QRect BoundsRect() const { return bounds_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return widget_ == nullptr || widget_->isEnabled(); }
    void SetEnabled(bool enabled);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // Keys that run the control's command, shown on the tooltip's second line; the
    // hint itself stays as it is.
    QString HintKeys() const { return hintKeys_; }
    void SetHintKeys(const QString& keys);
    bool ShowHint() const;
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    // What the control's text is drawn on: its own Color where it fills its
    // background, otherwise what its parent shows.
    QColor ShownBackground() const;
    // The font's colour as drawn: a colour of the desktop's palette gives way to black
    // or white where it would not read on the control's background; a colour of
    // our own stays as it is.
    QColor ShownTextColor() const;
    TFont* Font() { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    void BringToFront();

    TEventSlot* EventSlot(QStringView name) override;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Runs the click command as a click of the mouse does, for a screen reader's press.
    void ClickAsTheUser();

    // What the widget reports; every handler runs under the application's guard.
    void WidgetMousePress(QMouseEvent* event);
    void WidgetMouseDoubleClick(QMouseEvent* event);
    void WidgetMouseMove(QMouseEvent* event);
    void WidgetMouseRelease(QMouseEvent* event);
    void WidgetEnter();
    void WidgetLeave();

    // What a container tells the controls on it.
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();

protected:
    TControl(TComponent* owner, QWidget* widget);

    virtual void Click();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // The colour a control starts with, before it has a parent: shown once it gets one.
    void SetInitialColor(TColor color);
    // Shows the font and the colour. Constructors never call it (a subclass's choices
    // would not be seen there): the control shows them once it has a parent.
    void ApplyAppearance();
    // A change of font or colour to show; the defaults set the widget's palette.
    virtual void ApplyFont();
    virtual void ApplyColor();
    // Whether the control paints its own background in its Color.
    virtual bool PaintsBackground() const { return true; }
    void UpdateToolTip();

private:
    friend class TWinControl;
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    QRect bounds_;
    bool visible_ = true;
    QString hint_;
    QString hintKeys_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = TColor::clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool applyingParentFont_ = false;
    bool leftPressed_ = false;
};

class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
public:
    // The controls placed on this one may outlive it (their owner releases them).
    ~TWinControl() override;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    // The widget that the controls placed on this one become children of.
    virtual QWidget* ClientWidget() const { return Widget(); }
    QList<TControl*> Controls() const { return controls_; }

protected:
    using TControl::TControl;
    void ApplyFont() override;

private:
    friend class TControl;
    QList<TControl*> controls_;
    int tabOrder_ = -1;
};

TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
