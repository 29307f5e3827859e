#include "Dib.h"

#include "platform/core/ByteCursor.h"
#include "platform/core/Exceptions.h"

#include <QList>

namespace {

constexpr std::uint32_t kBiRgb = 0;

bool IsInfoHeaderSize(std::uint32_t size)
{
    // BITMAPINFOHEADER and its later versions share their first 40 bytes.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsSupportedDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<DibLayout> CheckedLayout(QByteArrayView dib)
{
    TByteCursor cursor(dib);
    const auto headerSize = static_cast<std::uint32_t>(cursor.ReadInt32());
    DibLayout layout;
    layout.width = cursor.ReadInt32();
    layout.height = cursor.ReadInt32();
    const int planes = cursor.ReadInt16();
    layout.bitCount = cursor.ReadInt16();
    const auto compression = static_cast<std::uint32_t>(cursor.ReadInt32());
    cursor.Skip(12);  // image size and resolution: derived below, not trusted
    const auto coloursUsed = static_cast<std::uint32_t>(cursor.ReadInt32());
    if (!IsInfoHeaderSize(headerSize) || planes != 1 || !IsSupportedDepth(layout.bitCount) ||
        compression != kBiRgb) {
        return std::nullopt;
    }
    // INT32_MIN has no positive counterpart, hence the two-sided bound on the height.
    if (layout.width <= 0 || layout.width > kMaxBitmapSide || layout.height == 0 ||
        layout.height < -kMaxBitmapSide || layout.height > kMaxBitmapSide) {
        return std::nullopt;
    }
    const std::uint32_t paletteLimit = layout.bitCount <= 8 ? (1u << layout.bitCount) : 256u;
    if (coloursUsed > paletteLimit) {
        return std::nullopt;
    }
    const std::uint32_t colours = coloursUsed == 0 && layout.bitCount <= 8 ? paletteLimit : coloursUsed;
    const qsizetype rows = layout.height < 0 ? -qsizetype{layout.height} : layout.height;
    const qsizetype stride = (qsizetype{layout.width} * layout.bitCount + 31) / 32 * 4;
    layout.headerSize = headerSize;
    layout.paletteBytes = qsizetype{colours} * 4;
    layout.pixelBytes = stride * rows;
    if (layout.Size() > dib.size()) {
        return std::nullopt;
    }
    return layout;
}

// Every depth is decoded here rather than by a general image reader, so that palette
// pictures keep exactly the indexes the file stores (the window's shape is cut by them)
// and the unused fourth byte of 32-bit pixels is never taken for transparency.
QImage DecodePixels(QByteArrayView dib, const DibLayout& layout)
{
    const int rows = layout.height < 0 ? -layout.height : layout.height;
    const qsizetype stride = (qsizetype{layout.width} * layout.bitCount + 31) / 32 * 4;
    const auto* palette = reinterpret_cast<const std::uint8_t*>(dib.data() + layout.headerSize);
    const auto* pixels = palette + layout.paletteBytes;
    const bool indexed = layout.bitCount <= 8;
    QImage image(layout.width, rows, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (indexed) {
        // Indexes beyond a short palette show black rather than read past it.
        QList<QRgb> colours(1 << layout.bitCount, qRgb(0, 0, 0));
        for (qsizetype i = 0; i < layout.paletteBytes / 4 && i < colours.size(); ++i) {
            colours[i] = qRgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
        }
        image.setColorTable(colours);
    }
    for (int stored = 0; stored < rows; ++stored) {
        const int y = layout.height < 0 ? stored : rows - 1 - stored;
        const std::uint8_t* in = pixels + stored * stride;
        uchar* out = image.scanLine(y);
        auto* rgb = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.bitCount) {
            case 1:
            case 4: {
                const int bit = x * layout.bitCount;
                const int shift = 8 - layout.bitCount - bit % 8;
                out[x] = static_cast<uchar>((in[bit / 8] >> shift) & ((1 << layout.bitCount) - 1));
                break;
            }
            case 8:
                out[x] = in[x];
                break;
            case 16: {
                const int v = in[2 * x] | in[2 * x + 1] << 8;  // 5-5-5
                rgb[x] = qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24:
                rgb[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default:
                rgb[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
                break;
            }
        }
    }
    return image;
}

}  // namespace

std::optional<DibLayout> InspectDib(QByteArrayView dib)
{
    try {
        return CheckedLayout(dib);
    } catch (const EStreamError&) {
        return std::nullopt;  // a header cut short
    }
}

std::optional<QImage> DecodeDib(QByteArrayView dib)
{
    const std::optional<DibLayout> layout = InspectDib(dib);
    if (!layout || layout->Pixels() > kMaxBitmapPixels) {
        return std::nullopt;
    }
    QImage image = DecodePixels(dib, *layout);
    if (image.isNull()) {
        return std::nullopt;  // the memory for it could not be had
    }
    return image;
}
