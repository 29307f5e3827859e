// Writers for the few bitmap layouts the window's resource carries. Written by hand
// rather than through QImage::save so that every header field is the one we chose
// and the bytes never change with the Qt version.
#pragma once

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

using Palette256 = std::array<QRgb, 256>;

// An 8-bit picture: one palette index per pixel, rows from the top.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    Palette256 palette{};
};

// BMP with BITMAPINFOHEADER, 256-entry palette, rows bottom-up.
std::vector<uint8_t> bmp8(const IndexedImage& img);
// BMP with BITMAPINFOHEADER, 32 bits per pixel (B, G, R, 0), no palette, rows bottom-up.
// pixels: 0xAARRGGBB values, rows from the top; the alpha byte is not written.
std::vector<uint8_t> bmp32(int width, int height, const std::vector<QRgb>& pixels);
// 1 bit per pixel, palette black (0) and white (1), rows bottom-up; bits: 0 or 1
// per pixel, rows from the top.
std::vector<uint8_t> bmp1(int width, int height, const std::vector<uint8_t>& bits);

// One image of an icon file: 8 bits per pixel with an AND mask (1 = transparent).
struct IconImage {
    IndexedImage colour;
    std::vector<uint8_t> transparent;  // 0 or 1 per pixel, rows from the top
};
std::vector<uint8_t> icoFile(const std::vector<IconImage>& images);

void writeFile(const QString& path, const std::vector<uint8_t>& bytes);
