#include "ImageListStream.h"

#include "BmpFile.h"
#include "GraphicsErrors.h"

#include "platform/core/ByteCursor.h"

#include <optional>

namespace {

constexpr std::uint16_t kVersion = 0x0101;
constexpr std::uint16_t kMasked = 0x0001;
constexpr qsizetype kHeaderSize = 28;
constexpr int kGridColumns = 4;
// Image lists hold icons; a larger side is a corrupt header, not a picture.
constexpr int kMaxImageSide = 1024;
// All images of a list together: 16 MB once drawn, hundreds of icons, which is far
// more than any list holds and keeps a list of corrupt sizes from taking gigabytes.
constexpr std::int64_t kMaxImageListPixels = std::int64_t{2048} * 2048;

[[noreturn]] void Fail()
{
    throw EImageListError(QString::fromUtf16(kInvalidImageList));
}

ImageListData ReadHeader(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize || !bytes.startsWith("IL")) {
        Fail();
    }
    TByteCursor cursor(bytes.sliced(2));
    ImageListData data;
    const auto version = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.count = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.capacity = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.growBy = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.width = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.height = static_cast<std::uint16_t>(cursor.ReadInt16());
    data.background = cursor.ReadInt32();
    data.flags = static_cast<std::uint16_t>(cursor.ReadInt16());
    if (version != kVersion || data.count > data.capacity || data.width <= 0 || data.height <= 0 ||
        data.width > kMaxImageSide || data.height > kMaxImageSide) {
        Fail();
    }
    return data;
}

// The grid must be four images wide and tall enough for every image in the list.
bool FitsGrid(const QImage& grid, const ImageListData& data)
{
    const int rowsNeeded = (data.count + kGridColumns - 1) / kGridColumns;
    return grid.width() == kGridColumns * data.width && grid.height() >= rowsNeeded * data.height;
}

QImage Cell(const QImage& grid, const ImageListData& data, int index)
{
    return grid.copy((index % kGridColumns) * data.width, (index / kGridColumns) * data.height, data.width,
                     data.height);
}

}  // namespace

ImageListData ReadImageListStream(QByteArrayView bytes)
{
    ImageListData data = ReadHeader(bytes);
    const std::optional<DibLayout> grid = InspectBmpFile(bytes.sliced(kHeaderSize));
    if (!grid || grid->Pixels() > kMaxImageListPixels) {
        Fail();
    }
    const std::optional<BmpFile> colour = DecodeBmpFile(bytes.sliced(kHeaderSize));
    if (!colour || !FitsGrid(colour->image, data)) {
        Fail();
    }
    std::optional<BmpFile> mask;
    if ((data.flags & kMasked) != 0) {
        mask = DecodeBmpFile(bytes.sliced(kHeaderSize + colour->length));
        if (!mask || mask->image.size() != colour->image.size() || mask->image.depth() > 8) {
            Fail();
        }
    }
    for (int i = 0; i < data.count; ++i) {
        // Each image is converted on its own, so that the grid is never held twice.
        QImage image = Cell(colour->image, data, i).convertToFormat(QImage::Format_ARGB32);
        if (mask) {
            const QImage cellMask = Cell(mask->image, data, i);
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // A set mask bit marks a see-through pixel, whatever colour lies under it.
                    row[x] = cellMask.pixelIndex(x, y) == 1 ? qRgba(0, 0, 0, 0) : (row[x] | 0xFF000000u);
                }
            }
        }
        data.images.append(image);
    }
    return data;
}
