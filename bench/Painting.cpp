/*
 * Shows windows until the window system exposes them, runs the event loop until a widget has
 * really painted, and drains leftover work between measurements. PaintCounter watches one widget's
 * events for a Paint. ProcessUntilPainted installs one just for its own call.
 */
#include "Painting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

class PaintCounter : public QObject {
public:
    // The filter is installed in the constructor and removed in the destructor, so it watches only
    // while the counter lives.
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            painted_ = true;
        }
        // Returning false lets the paint event still reach the widget.
        return false;
    }

private:
    QWidget& widget_;
    bool painted_ = false;
};

}  // namespace

void ShowExposed(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qFatal("the window was never exposed");
    }
    Settle();
}

bool ProcessUntilPainted(QWidget& widget)
{
    PaintCounter counter(widget);
    QElapsedTimer elapsed;
    elapsed.start();
    // One pass without waiting, then passes of at most 1 ms each until a paint is seen or 1000 ms
    // have gone by.
    QCoreApplication::processEvents();
    while (!counter.Painted() && elapsed.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return counter.Painted();
}

void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    // Deferred deletions are delivered explicitly, so objects passed to deleteLater are gone
    // before the next measurement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
