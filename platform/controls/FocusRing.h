#pragma once
// Where the keyboard focus is, for a control that shows it nowhere else: a ring over
// the control's own border, in the palette's highlight colour, while the control has
// the focus. The control's drawing (and scrolling) under it stays as it is.

#include <QWidget>

class FocusRing : public QWidget {
public:
    static constexpr int kWidth = 2;

    // A child of the target over all its other children, which takes no mouse or key,
    // so that the window's other children (and their order for screen readers) stay
    // as they are.
    explicit FocusRing(QWidget& target);

    // The colour of a focus mark on that palette.
    static QColor Colour(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    QWidget& target_;
};
