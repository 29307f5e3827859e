#pragma once
// Where the keyboard focus is, for a control that shows it nowhere else: a ring just
// outside the control's edges, in the palette's highlight colour, while the control has
// the focus. The control's own drawing (and scrolling) stays as it is.

#include <QWidget>

class FocusRing : public QWidget {
public:
    static constexpr int kWidth = 2;

    // Made beside the target, under it, in the target's parent.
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
