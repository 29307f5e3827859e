/*
 * Filters every event of the application for the mouse back and forward buttons and for the wheel
 * with Ctrl, aimed at any widget of the main window; the window's widget owns the filter. A back
 * or forward press steps the window's navigation, and a Ctrl wheel zooms the viewer one step
 * either way.
 */
#include "MouseCommands.h"

#include "KodMenu.h"
#include "ReaderNavigation.h"
#include "Shortcuts.h"

#include "platform/controls/Application.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

MouseCommands::MouseCommands(TMenuGL& window) : QObject(window.Widget()), window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MouseCommands::InWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == window_.Widget();
}

bool MouseCommands::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // Other buttons, and events for the widgets of other windows, pass on untouched.
        if ((button != Qt::BackButton && button != Qt::ForwardButton) || !InWindow(watched)) {
            return false;
        }
        // One step a press; its release belongs to it.
        ReaderNavigation* navigation = window_.Navigation();
        // The release and the double click are swallowed too, so the control under the pointer
        // never gets half of a click. Before FormCreate and after FormDestroy there is no
        // navigation, and the press does nothing.
        if (type == QEvent::MouseButtonPress && navigation != nullptr) {
            Application()->Guard([&] {
                if (button == Qt::BackButton) {
                    navigation->GoBack();
                } else {
                    navigation->GoForward();
                }
            });
        }
        return true;
    }
    if (type == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier) || !InWindow(watched)) {
            return false;
        }
        // Taken here, it goes on to no parent and scrolls nothing.
        if (wheel->angleDelta().y() != 0) {
            ZoomViewer(window_, wheel->angleDelta().y() > 0 ? 1 : -1);
        }
        return true;
    }
    return false;
}
