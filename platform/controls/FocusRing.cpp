#include "FocusRing.h"

#include <QEvent>
#include <QPainter>

FocusRing::FocusRing(QWidget& target) : QWidget(target.parentWidget()), target_(target)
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
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::Follow()
{
    setGeometry(target_.geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
    stackUnder(&target_);
    setVisible(target_.isVisible() && target_.hasFocus());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Colour(palette()), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const qreal half = kWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
