#pragma once
// Device-independent bitmaps: an info header, an optional colour table and the pixel
// rows. BMP files, metafile records and image list streams all carry them, and every
// size in their headers is a claim to check against the bytes that are really there.

#include <QByteArrayView>
#include <QImage>

#include <cstdint>
#include <optional>

// The largest side we accept. The rows must be backed by the bytes given anyway; this
// only keeps a tiny 1-bit bitmap from unfolding into a huge image.
inline constexpr std::int32_t kMaxBitmapSide = 16384;
// The most pixels a bitmap may have: 64 MB once drawn at four bytes a pixel. Even at
// 1 bit per pixel a picture past it would take 32 times its bytes to draw.
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{4096} * 4096;

struct DibLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for rows stored top-down
    int bitCount = 0;
    qsizetype headerSize = 0;
    qsizetype paletteBytes = 0;
    qsizetype pixelBytes = 0;

    qsizetype Size() const { return headerSize + paletteBytes + pixelBytes; }
    std::int64_t Pixels() const { return std::int64_t{width} * (height < 0 ? -std::int64_t{height} : height); }
};

// The layout of an uncompressed DIB of 1, 4, 8, 16, 24 or 32 bits per pixel whose
// header, palette and rows all lie within the bytes given; nothing otherwise.
std::optional<DibLayout> InspectDib(QByteArrayView dib);

// The picture of such a DIB of at most kMaxBitmapPixels. Palette pictures keep their palette indexes (8 bits per
// pixel and less become QImage::Format_Indexed8).
std::optional<QImage> DecodeDib(QByteArrayView dib);
