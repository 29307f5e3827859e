#include "MetafileImage.h"

#include "platform/core/ByteCursor.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Dib.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableHeaderSize = 22;
constexpr std::int16_t kHeaderWords = 9;
constexpr qsizetype kRecordHeaderSize = 6;

constexpr std::uint16_t kMetaEof = 0x0000;
constexpr std::uint16_t kMetaStretchDib = 0x0F43;
constexpr std::uint16_t kMetaDibStretchBlt = 0x0B41;
constexpr std::uint16_t kMetaDibBitBlt = 0x0940;
constexpr std::uint16_t kMetaSetDibToDevice = 0x0D33;

constexpr std::int16_t kDibRgbColors = 0;

// Where the DIB starts inside a record's parameters, or -1 when the record carries
// no DIB (or one whose colours are palette indexes, which only a device resolves).
qsizetype DibOffset(std::uint16_t function, QByteArrayView parameters)
{
    TByteCursor cursor(parameters);
    switch (function) {
    case kMetaStretchDib:
        cursor.Skip(4);  // raster operation
        return cursor.ReadInt16() == kDibRgbColors ? 22 : -1;
    case kMetaSetDibToDevice:
        return cursor.ReadInt16() == kDibRgbColors ? 18 : -1;
    // The two blits also come in a form without a bitmap, two bytes longer before
    // the destination; that form is exactly as long as its fixed parameters.
    case kMetaDibStretchBlt:
        return parameters.size() > 22 ? 20 : -1;
    case kMetaDibBitBlt:
        return parameters.size() > 18 ? 16 : -1;
    default:
        return -1;
    }
}

std::optional<QImage> ReadRecords(QByteArrayView metafile)
{
    TByteCursor cursor(metafile);
    const bool placeable = metafile.size() >= 4 && TByteCursor(metafile).ReadInt32() == static_cast<std::int32_t>(kPlaceableKey);
    if (placeable) {
        cursor.Skip(kPlaceableHeaderSize);
    }
    const std::int16_t type = cursor.ReadInt16();
    const std::int16_t headerWords = cursor.ReadInt16();
    // Version, size, object count, largest record and parameter count follow; they are
    // advisory, and every record's own size is checked against the bytes instead.
    cursor.Skip(14);
    if ((type != 1 && type != 2) || headerWords != kHeaderWords) {
        return std::nullopt;
    }
    while (cursor.Remaining() >= kRecordHeaderSize) {
        const auto words = static_cast<std::uint32_t>(cursor.ReadInt32());
        const auto function = static_cast<std::uint16_t>(cursor.ReadInt16());
        if (function == kMetaEof || words < 3 || (words - 3) > static_cast<std::uint64_t>(cursor.Remaining()) / 2) {
            return std::nullopt;
        }
        const QByteArrayView parameters = cursor.ReadBytes(qint64{words - 3} * 2);
        const qsizetype offset = DibOffset(function, parameters);
        if (offset >= 0 && offset <= parameters.size()) {
            if (auto image = DecodeDib(parameters.sliced(offset))) {
                return image;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QImage> DecodeMetafileBitmap(QByteArrayView metafile)
{
    try {
        return ReadRecords(metafile);
    } catch (const EStreamError&) {
        return std::nullopt;  // a header or record cut short
    }
}
