/*
 * Bounds decoded picture sizes by screen density and zoom, and charges each kept image's pixel
 * count against what is left of the budget.
 */
#include "PictureBudget.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

std::int64_t Pixels(const QImage& image)
{
    // The product is 64-bit, so a 65536 by 65536 image does not overflow an int.
    return std::int64_t{image.width()} * image.height();
}

int Side(double pixels)
{
    // Beyond the largest bitmap side nothing is ever decoded anyway.
    return static_cast<int>(std::clamp(std::ceil(pixels), 1.0, 65536.0));
}

}  // namespace

QSize PictureBudget::Bound(QSizeF shown, double zoom)
{
    // Without a GUI application, or below a ratio of 1, the ratio is 1. A 100 by 50 picture at
    // zoom 2 on a ratio of 1.5 gives 300 by 150.
    const double ratio = qGuiApp != nullptr ? std::max(qGuiApp->devicePixelRatio(), 1.0) : 1.0;
    return {Side(shown.width() * zoom * ratio), Side(shown.height() * zoom * ratio)};
}

QImage PictureBudget::Take(QImage image, QSize smaller)
{
    // An image is scaled only when it exceeds what is left, and never up: boundedTo keeps each
    // side at most the image's own.
    if (Pixels(image) > left_ && smaller.isValid()) {
        const QSize fitted = smaller.boundedTo(image.size());
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // An image still over the rest of the budget is dropped and costs nothing.
    if (Pixels(image) > left_) {
        return {};
    }
    left_ -= Pixels(image);
    return image;
}
