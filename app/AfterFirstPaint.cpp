#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> work) : work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && IsOnScreen(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Posted, so that the paint under way ends and reaches the screen first; of
            // the lowest priority, so that what else the paint posted goes first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }

    void customEvent(QEvent*) override
    {
        work_();
        deleteLater();
    }

private:
    static bool IsOnScreen(QObject* watched)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWindow* window = widget != nullptr ? widget->window()->windowHandle() : nullptr;
        return window != nullptr && window->isExposed();
    }

    std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintWatch(std::move(work)));
}
