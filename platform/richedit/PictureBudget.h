#pragma once
// What a document's pictures may cost once decoded. Each is decoded to no more pixels
// than the largest zoom shows of it on this screen, and all of a document's together
// stay within a fixed budget, whatever sizes the document claims: a picture past the
// budget is shown smaller, or as an empty box when even that does not fit.

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <cstdint>

class PictureBudget {
public:
    // 96 MB of pixels, dozens of pictures at full width and the largest zoom.
    static constexpr std::int64_t kDocumentPixels = std::int64_t{24} << 20;

    explicit PictureBudget(std::int64_t pixels = kDocumentPixels) : left_(pixels) {}

    // The most pixels worth having of a picture shown at this unzoomed size (in
    // device-independent pixels) at this zoom, on the screen of the highest density.
    static QSize Bound(QSizeF shown, double zoom);

    // The picture as the document may keep it: as it is; scaled down to `smaller`
    // (when valid) if the rest of the budget is short; or a null image.
    QImage Take(QImage image, QSize smaller = QSize());

    std::int64_t Left() const { return left_; }

private:
    std::int64_t left_;
};
