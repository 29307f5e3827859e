#pragma once
// A bitmap picture. Palette bitmaps keep their palette indexes, which the window's
// shape is cut by.

#include "platform/core/Persistent.h"

#include <QByteArrayView>
#include <QImage>

class TBitmap : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE TBitmap() = default;

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    void SetImage(QImage image) { image_ = std::move(image); }

    // Takes a whole BMP file; fails with "Bitmap image is too large" for one of more
    // than kMaxBitmapPixels and with "Bitmap image is not valid" for anything else,
    // and the bitmap stays as it was.
    void LoadFromBmp(QByteArrayView bytes);

private:
    QImage image_;
};
