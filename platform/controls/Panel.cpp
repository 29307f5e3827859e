/*
 * Draws a panel and keeps its client widget inside the frame. The constructor gives the base
 * control a painting widget that holds a reference back to the panel, then makes the client widget
 * as that widget's child. On every paint the widget reads the caption and border style from the
 * panel, so SetCaption only needs to ask for a repaint. SetBounds resizes the panel and moves the
 * client inside the frame.
 */
#include "Panel.h"

#include "ControlWidget.h"

#include <QPainter>

namespace {

// A class name of its own, by which Qt asks for its description to screen readers.
class PanelWidget : public ControlWidget<QWidget> {
    Q_OBJECT
public:
    explicit PanelWidget(const TPanel& panel) : panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Shrunk by one pixel because a one-pixel pen draws a rectangle one pixel wider and taller
        // than the rectangle given, so an unshrunk outline would be cut off at the right and
        // bottom.
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        if (panel_.BorderStyle() == ControlTypes::bsSingle) {
            painter.setPen(Qt::black);
            painter.drawRect(outer);
        }
        // The raised bevel: light above and left, dark below and right.
        const QRect bevel = panel_.BorderStyle() == ControlTypes::bsSingle ? outer.adjusted(1, 1, -1, -1) : outer;
        painter.setPen(palette().color(QPalette::Window).lighter(140));
        painter.drawLine(bevel.topLeft(), bevel.topRight());
        painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
        painter.setPen(palette().color(QPalette::Window).darker(160));
        painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
        painter.drawLine(bevel.topRight(), bevel.bottomRight());
        if (!panel_.Caption().isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            // The caption is centred on the whole widget, not on the client area.
            painter.drawText(rect(), Qt::AlignCenter, panel_.Caption());
        }
    }

private:
    const TPanel& panel_;
};

}  // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PanelWidget(*this)), client_(new QWidget(Widget()))
{
    static_cast<PanelWidget*>(Widget())->SetControl(this);
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    Widget()->update();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    // Applying the current bounds again moves the client to the new border's inset.
    SetBounds(Left(), Top(), Width(), Height());
}

void TPanel::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    const int inset = Inset();
    // With a single border on a 100 by 40 panel, the client sits at (2, 2) with size 96 by 36;
    // qMax stops sizes going negative on very small panels.
    client_->setGeometry(inset, inset, qMax(0, width - 2 * inset), qMax(0, height - 2 * inset));
    Widget()->update();
}

int TPanel::Inset() const
{
    // One pixel for the bevel, plus one for the black outline when it is drawn.
    return borderStyle_ == ControlTypes::bsSingle ? 2 : 1;
}

#include "Panel.moc"
