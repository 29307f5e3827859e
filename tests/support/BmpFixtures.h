#pragma once
// Hand-built BMP files and image list streams, field by field, so that tests can show
// exactly which header value a reader must refuse.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <functional>
#include <vector>

struct BmpSpec {
    std::int32_t width = 4;
    std::int32_t height = 2;  // negative: rows stored top-down
    std::uint16_t bitCount = 24;
    std::uint32_t headerSize = 40;
    std::uint16_t planes = 1;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB entries
    std::uint32_t coloursUsed = 0;       // 0: the palette's own length
    // The stored value of the pixel at (x, y), y counted from the top of the picture.
    std::function<std::uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
    // Rows of zero bytes at any size, made at once rather than a pixel at a time.
    bool blankRows = false;
};

inline void PutLittle(QByteArray& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0');
    }
}

// The DIB: info header, palette, rows padded to 4 bytes.
inline QByteArray MakeDib(const BmpSpec& layout)
{
    QByteArray out;
    PutLittle(out, layout.headerSize, 4);
    PutLittle(out, static_cast<std::uint32_t>(layout.width), 4);
    PutLittle(out, static_cast<std::uint32_t>(layout.height), 4);
    PutLittle(out, layout.planes, 2);
    PutLittle(out, layout.bitCount, 2);
    PutLittle(out, layout.compression, 4);
    PutLittle(out, 0, 12);
    PutLittle(out, layout.coloursUsed != 0 ? layout.coloursUsed : layout.palette.size(), 4);
    PutLittle(out, 0, 4);
    out.append(QByteArray(static_cast<qsizetype>(layout.headerSize) - 40, '\0'));
    for (std::uint32_t colour : layout.palette) {
        PutLittle(out, colour, 4);
    }
    if (layout.blankRows) {
        const std::int64_t rows = layout.height < 0 ? -std::int64_t{layout.height} : layout.height;
        const std::int64_t stride = (std::int64_t{layout.width} * layout.bitCount + 31) / 32 * 4;
        return out + QByteArray(static_cast<qsizetype>(stride * rows), '\0');
    }
    // Headers that claim absurd sizes get no rows: the reader must refuse them anyway.
    const bool sane = layout.width > 0 && layout.width <= 4096 && layout.height > -4096 && layout.height < 4096;
    const int rows = !sane ? 0 : layout.height < 0 ? -layout.height : layout.height;
    const int stride = !sane ? 0 : (layout.width * layout.bitCount + 31) / 32 * 4;
    for (int stored = 0; stored < rows; ++stored) {
        const int y = layout.height < 0 ? stored : rows - 1 - stored;
        QByteArray row(stride, '\0');
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t value = layout.pixel(x, y);
            if (layout.bitCount >= 8) {
                for (int b = 0; b < layout.bitCount / 8; ++b) {
                    row[x * layout.bitCount / 8 + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
                }
            } else if (8 % layout.bitCount == 0) {
                const int bit = x * layout.bitCount;
                const int shift = 8 - layout.bitCount - bit % 8;
                row[bit / 8] = static_cast<char>(row[bit / 8] | (value << shift));
            }
        }
        out += row;
    }
    return out;
}

// A whole BMP file; sizeField overrides the file header's size field.
inline QByteArray MakeBmp(const BmpSpec& layout, std::int64_t sizeField = -1)
{
    const QByteArray dib = MakeDib(layout);
    QByteArray out("BM");
    PutLittle(out, sizeField >= 0 ? static_cast<std::uint64_t>(sizeField) : 14 + dib.size(), 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 14 + layout.headerSize + layout.palette.size() * 4, 4);
    return out + dib;
}

struct ImageListSpec {
    int count = 2;
    int capacity = 4;
    int width = 3;
    int height = 2;
    std::int32_t background = -1;
    std::uint16_t flags = 0x00FF;
    // The colour (0x00RRGGBB) and see-through state of pixel (x, y) of image i.
    std::function<std::uint32_t(int i, int x, int y)> colour = [](int i, int, int) {
        return 0x102030u * static_cast<std::uint32_t>(i + 1);
    };
    std::function<bool(int i, int x, int y)> clear = [](int, int x, int y) { return x == 0 && y == 0; };
    int padding = 0;
};

// The "IL" stream, with its bitmaps laid out as the grid four images wide.
inline QByteArray MakeImageList(const ImageListSpec& layout)
{
    QByteArray out("IL");
    PutLittle(out, 0x0101, 2);
    PutLittle(out, layout.count, 2);
    PutLittle(out, layout.capacity, 2);
    PutLittle(out, 4, 2);
    PutLittle(out, layout.width, 2);
    PutLittle(out, layout.height, 2);
    PutLittle(out, static_cast<std::uint32_t>(layout.background), 4);
    PutLittle(out, layout.flags, 2);
    PutLittle(out, 0xFFFFFFFFFFFFFFFFull, 8);
    const int rows = (layout.capacity + 3) / 4;
    const auto image = [&](int x, int y) { return (y / layout.height) * 4 + x / layout.width; };
    BmpSpec colour;
    colour.width = 4 * layout.width;
    colour.height = rows * layout.height;
    colour.bitCount = 32;
    colour.pixel = [&](int x, int y) {
        const int i = image(x, y);
        return i < layout.count ? layout.colour(i, x % layout.width, y % layout.height) : 0u;
    };
    out += MakeBmp(colour, 54);
    BmpSpec mask;
    mask.width = colour.width;
    mask.height = colour.height;
    mask.bitCount = 1;
    mask.palette = {0x000000, 0xFFFFFF};
    mask.pixel = [&](int x, int y) {
        const int i = image(x, y);
        return i < layout.count && layout.clear(i, x % layout.width, y % layout.height) ? 1u : 0u;
    };
    out += MakeBmp(mask, 62);
    return out + QByteArray(layout.padding, '\0');
}
