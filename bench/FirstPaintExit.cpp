// Loaded with LD_PRELOAD into a Qt Widgets program, this ends the process as soon as
// a window that the window system shows has been painted for the first time. It lets
// start-up be timed from exec to first paint from outside, the same way for any
// program: the program itself has no command line to stop it.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

class FirstPaintExit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint && IsOnScreen(watched)) {
            painted_ = true;
            // Queued, so that the paint under way ends and reaches the screen first.
            QMetaObject::invokeMethod(this, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool IsOnScreen(QObject* watched)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWindow* window = widget != nullptr ? widget->window()->windowHandle() : nullptr;
        return window != nullptr && window->isExposed();
    }

    bool painted_ = false;
};

void InstallFirstPaintExit()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintExit)
