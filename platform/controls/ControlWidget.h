#pragma once
// The Qt widget under a control: it hands the mouse, enter and leave to its control,
// and leaves painting to the widget class it extends.

#include "Control.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>

template <typename Base>
class ControlWidget : public Base {
public:
    // Controls hear the mouse move whether or not a button is held.
    explicit ControlWidget(TControl* control = nullptr) : control_(control) { this->setMouseTracking(true); }
    void SetControl(TControl* control) { control_ = control; }
    TControl* Control() const { return control_; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        Base::mousePressEvent(event);
        if (control_ != nullptr) {
            control_->WidgetMousePress(event);
            event->accept();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Base::mouseDoubleClickEvent(event);
        if (control_ != nullptr) {
            control_->WidgetMouseDoubleClick(event);
            event->accept();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        Base::mouseMoveEvent(event);
        if (control_ != nullptr) {
            control_->WidgetMouseMove(event);
            event->accept();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Base::mouseReleaseEvent(event);
        if (control_ != nullptr) {
            control_->WidgetMouseRelease(event);
            event->accept();
        }
    }
    void enterEvent(QEnterEvent* event) override
    {
        Base::enterEvent(event);
        if (control_ != nullptr) {
            control_->WidgetEnter();
        }
    }
    void leaveEvent(QEvent* event) override
    {
        Base::leaveEvent(event);
        if (control_ != nullptr) {
            control_->WidgetLeave();
        }
    }

private:
    QPointer<TControl> control_;
};
