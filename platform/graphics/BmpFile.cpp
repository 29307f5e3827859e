/*
 * Finds and decodes the DIB that follows a BMP file header. The layout is checked first, so sizes
 * are bounded before any pixels are decoded. When the file's pixel offset points past the palette,
 * the header, palette and rows are joined into one contiguous DIB for the decoder. The file's real
 * length is reported so that a bitmap following it can be found.
 */
#include "BmpFile.h"

#include <QtEndian>

namespace {

constexpr qsizetype kFileHeaderSize = 14;

}  // namespace

std::optional<DibLayout> InspectBmpFile(QByteArrayView bytes)
{
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    return InspectDib(bytes.sliced(kFileHeaderSize));
}

std::optional<BmpFile> DecodeBmpFile(QByteArrayView bytes)
{
    const std::optional<DibLayout> layout = InspectBmpFile(bytes);
    if (!layout || layout->Pixels() > kMaxBitmapPixels) {
        return std::nullopt;
    }
    const QByteArrayView dib = bytes.sliced(kFileHeaderSize);
    // The rows normally follow the palette; a file may say they start later.
    const auto offBits = static_cast<qsizetype>(qFromLittleEndian<std::uint32_t>(bytes.data() + 10));
    // With a 40-byte header and a 1024-byte palette, the rows would start at 14 + 40 + 1024 =
    // 1078.
    const qsizetype packedOffset = kFileHeaderSize + layout->headerSize + layout->paletteBytes;
    QByteArray packed;
    QByteArrayView decodable = dib;
    qsizetype length = kFileHeaderSize + layout->Size();
    // An offset at or before the end of the palette is ignored, and the rows are read straight
    // after the palette.
    if (offBits > packedOffset) {
        // This is written as a subtraction so that the offset plus the row size cannot overflow.
        if (offBits > bytes.size() || layout->pixelBytes > bytes.size() - offBits) {
            return std::nullopt;
        }
        packed = dib.first(layout->headerSize + layout->paletteBytes).toByteArray();
        packed += bytes.sliced(offBits, layout->pixelBytes);
        decodable = packed;
        length = offBits + layout->pixelBytes;
    }
    std::optional<QImage> image = DecodeDib(decodable);
    if (!image) {
        return std::nullopt;
    }
    return BmpFile{*image, length};
}
