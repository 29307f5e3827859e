/*
 * Loads a bitmap from a BMP file, checking the claimed pixel count before decoding and replacing
 * the image only after decoding succeeds.
 */
#include "Bitmap.h"

#include "BmpFile.h"
#include "GraphicsErrors.h"

void TBitmap::LoadFromBmp(QByteArrayView bytes)
{
    // Refused before any room is made for its pixels.
    const std::optional<DibLayout> layout = InspectBmpFile(bytes);
    // A file whose headers cannot be read passes this check and is refused by the decoding step
    // instead.
    if (layout && layout->Pixels() > kMaxBitmapPixels) {
        throw EInvalidGraphic(QString::fromUtf16(kBitmapTooLarge));
    }
    std::optional<BmpFile> file = DecodeBmpFile(bytes);
    if (!file) {
        throw EInvalidGraphic(QString::fromUtf16(kInvalidBitmap));
    }
    image_ = std::move(file->image);
}
