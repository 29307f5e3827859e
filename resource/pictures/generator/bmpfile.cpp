/*
 * Builds Windows BMP and ICO files as byte vectors in memory and writes a finished vector to disk.
 * Every multi-byte field goes through put16 or put32, which store it least significant byte first.
 * Each public writer appends the file header, info header, palette and rows to one growing vector
 * in the order the format lays them out. icoFile builds each image body first, without a file
 * header, so that every body's size is known before the directory that points at the bodies is
 * written.
 */
#include "bmpfile.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Appends only the low 16 bits of v, low byte first; higher bits are dropped.
void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    // Little-endian: 0x12345678 is appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

int stride(int width, int bitsPerPixel)
{
    // Row length in bytes, rounded up to a multiple of four. Width 22 at 1 bit gives (22 + 31) /
    // 32 = 1, so 4 bytes. Width 478 at 8 bits gives (3824 + 31) / 32 = 120, so 480 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

void fileHeader(std::vector<uint8_t>& b, uint32_t fileSize, uint32_t pixelOffset)
{
    b.push_back('B');
    b.push_back('M');
    put32(b, fileSize);
    // The two reserved 16-bit fields, written together as one zero 32-bit word.
    put32(b, 0);
    // The byte offset of the pixel rows from the start of the file.
    put32(b, pixelOffset);
}

// heightField is the height written to the header: an icon image states twice its
// height because its AND mask follows the colour rows.
void infoHeader(std::vector<uint8_t>& b, int width, int heightField, int bitsPerPixel,
                uint32_t imageSize, uint32_t coloursUsed)
{
    // 40 is the size of the info header itself. A positive height tells readers the rows are
    // stored bottom-up.
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(heightField));
    put16(b, 1);
    put16(b, uint32_t(bitsPerPixel));
    put32(b, 0);  // BI_RGB
    put32(b, imageSize);
    // Horizontal and vertical resolution are left unset.
    put32(b, 0);
    put32(b, 0);
    put32(b, coloursUsed);
    // The important-colours count; zero means all colours.
    put32(b, 0);
}

void palette(std::vector<uint8_t>& b, const Palette256& pal)
{
    // Writes four bytes per entry in blue, green, red, reserved order. Palette256 always holds 256
    // entries, so this is always 1024 bytes, which the pixel offset in bmp8 relies on.
    for (QRgb c : pal) {
        b.push_back(uint8_t(qBlue(c)));
        b.push_back(uint8_t(qGreen(c)));
        b.push_back(uint8_t(qRed(c)));
        b.push_back(0);
    }
}

void rows8(std::vector<uint8_t>& b, const IndexedImage& img)
{
    const int s = stride(img.width, 8);
    // Rows are read top-down from the row-major indices and written last row first. Each row is
    // zero-padded out to the stride.
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x)
            b.push_back(img.indices[std::size_t(y) * img.width + x]);
        for (int x = img.width; x < s; ++x)
            b.push_back(0);
    }
}

void rows1(std::vector<uint8_t>& b, int width, int height, const std::vector<uint8_t>& bits)
{
    const int s = stride(width, 1);
    for (int y = height - 1; y >= 0; --y) {
        // A fresh zeroed row each time leaves the padding and every clear pixel at 0.
        std::vector<uint8_t> row(std::size_t(s), 0);
        for (int x = 0; x < width; ++x)
            if (bits[std::size_t(y) * width + x])
                row[std::size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<uint8_t> bmp8(const IndexedImage& img)
{
    const uint32_t imageSize = uint32_t(stride(img.width, 8) * img.height);
    // 14 + 40 + 1024 = 1078. For a 478 × 299 picture the image size is 480 × 299 = 143520.
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    fileHeader(b, offset + imageSize, offset);
    infoHeader(b, img.width, img.height, 8, imageSize, 256);
    palette(b, img.palette);
    rows8(b, img);
    return b;
}

std::vector<uint8_t> bmp32(int width, int height, const std::vector<QRgb>& pixels)
{
    // No padding term is needed, since four bytes per pixel always fill whole 32-bit units.
    const uint32_t imageSize = uint32_t(width * height * 4);
    std::vector<uint8_t> b;
    fileHeader(b, 54 + imageSize, 54);
    infoHeader(b, width, height, 32, imageSize, 0);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = pixels[std::size_t(y) * width + x];
            b.push_back(uint8_t(qBlue(c)));
            b.push_back(uint8_t(qGreen(c)));
            b.push_back(uint8_t(qRed(c)));
            // The alpha channel is not kept; the fourth byte is always 0.
            b.push_back(0);
        }
    return b;
}

std::vector<uint8_t> bmp1(int width, int height, const std::vector<uint8_t>& bits)
{
    const uint32_t imageSize = uint32_t(stride(width, 1) * height);
    std::vector<uint8_t> b;
    // 62 is the 54 header bytes plus two 4-byte palette entries. Index 0 is black and index 1 is
    // white, so a bit of 1 reads as white.
    fileHeader(b, 62 + imageSize, 62);
    infoHeader(b, width, height, 1, imageSize, 2);
    for (QRgb c : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
        b.push_back(uint8_t(qBlue(c)));
        b.push_back(uint8_t(qGreen(c)));
        b.push_back(uint8_t(qRed(c)));
        b.push_back(0);
    }
    rows1(b, width, height, bits);
    return b;
}

std::vector<uint8_t> icoFile(const std::vector<IconImage>& images)
{
    std::vector<std::vector<uint8_t>> bodies;
    for (const IconImage& im : images) {
        const IndexedImage& c = im.colour;
        const uint32_t xorSize = uint32_t(stride(c.width, 8) * c.height);
        const uint32_t andSize = uint32_t(stride(c.width, 1) * c.height);
        std::vector<uint8_t> b;
        // The height is doubled and the image size covers both the colour rows and the mask rows.
        // Colours used is 0.
        infoHeader(b, c.width, 2 * c.height, 8, xorSize + andSize, 0);
        palette(b, c.palette);
        rows8(b, c);
        // The AND mask follows the colour rows in the same bottom-up order and 4-byte row padding.
        rows1(b, c.width, c.height, im.transparent);
        bodies.push_back(std::move(b));
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // icon
    // The icon directory header: reserved 0, type, and image count.
    put16(out, uint32_t(images.size()));
    // Bodies start after the 6-byte header and one 16-byte entry per image; for two images that is
    // 38.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IndexedImage& c = images[i].colour;
        // Width and height are stored as single bytes.
        out.push_back(uint8_t(c.width));
        out.push_back(uint8_t(c.height));
        out.push_back(0);  // 256 colours
        out.push_back(0);
        put16(out, 1);
        put16(out, 8);
        put32(out, uint32_t(bodies[i].size()));
        // The offset advances by each body's size, so the entries match the order in which the
        // bodies are appended below.
        put32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const auto& b : bodies)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

void writeFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    const std::string name = path.toStdString();
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot open " + name + " for writing");
    // fclose runs even after a short write, so the handle is released before either failure
    // throws.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok)
        throw std::runtime_error("cannot write " + name);
}
