/*
 * Draws a focus ring as a child widget laid over a target widget. An event filter on the target
 * calls Follow on focus changes, resizes and added children. The ring therefore covers the
 * target's rect, stays above newly added children, and shows only while the target has focus.
 */
#include "FocusRing.h"

#include <QEvent>
#include <QPainter>

FocusRing::FocusRing(QWidget& target) : QWidget(&target), target_(target)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    target_.installEventFilter(this);
    Follow();
}

QColor FocusRing::Colour(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::ChildAdded:
        Follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::Follow()
{
    setGeometry(target_.rect());
    raise();
    setVisible(target_.hasFocus());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Colour(palette()), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on the path, so the rect is inset by half its width. On a 100 by 40
    // widget the path runs from (1,1) to (99,39), keeping the whole stroke inside.
    const qreal half = kWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
