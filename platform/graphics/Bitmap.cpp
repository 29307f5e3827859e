#include "Bitmap.h"

#include "BmpFile.h"
#include "GraphicsErrors.h"

void TBitmap::LoadFromBmp(QByteArrayView bytes)
{
    std::optional<BmpFile> file = DecodeBmpFile(bytes);
    if (!file) {
        throw EInvalidGraphic(QString::fromUtf16(kInvalidBitmap));
    }
    image_ = std::move(file->image);
}
