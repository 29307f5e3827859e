#pragma once
// Builders for the bytes the viewer reads: DIBs of every depth, metafiles around them,
// picture groups and whole documents shaped like the program's own. Each field is
// written out by name so that a test can break exactly one of them.

#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RtfReader.h"

#include "support/QtPrinters.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {

// Names table rows after their "name" field.
struct RowName {
    template <typename Row>
    std::string operator()(const Row& row) const
    {
        return row.param.name;
    }
};

inline void Put16(QByteArray& out, std::uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

inline void Put32(QByteArray& out, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

// The colour of a test picture's pixel: every pixel of a small picture differs.
inline QColor PixelColour(int x, int y)
{
    return QColor(40 * x % 256, 60 * y % 256, (x * 7 + y * 13) * 9 % 256);
}

// The palette of the palette-based test pictures: 2, 16 or 256 distinct colours.
inline QColor PaletteColour(int index)
{
    return QColor(index * 37 % 256, index * 91 % 256, 255 - index);
}

inline int PaletteIndex(int x, int y, int bits)
{
    return (x + 3 * y) % (1 << bits);
}

struct DibHeader {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
};

inline QByteArray DibHeaderBytes(const DibHeader& header)
{
    QByteArray out;
    Put32(out, header.headerSize);
    Put32(out, static_cast<std::uint32_t>(header.width));
    Put32(out, static_cast<std::uint32_t>(header.height));
    Put16(out, header.planes);
    Put16(out, header.bits);
    Put32(out, header.compression);
    Put32(out, 0);  // image size: may be left 0 for uncompressed rows
    Put32(out, 2835);  // 72 dpi, unused
    Put32(out, 2835);
    Put32(out, header.coloursUsed);
    Put32(out, 0);  // important colours
    return out;
}

// A bottom-up DIB of the test picture at 1, 4, 8, 24 or 32 bits per pixel.
inline QByteArray Dib(int width, int height, int bits)
{
    QByteArray out = DibHeaderBytes(DibHeader{40, width, height, 1, static_cast<std::uint16_t>(bits), 0, 0});
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i) {
            const QColor c = PaletteColour(i);
            out += static_cast<char>(c.blue());
            out += static_cast<char>(c.green());
            out += static_cast<char>(c.red());
            out += '\0';
        }
    }
    const int stride = (width * bits + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int index = PaletteIndex(x, y, bits);
                const int bit = x * bits;
                row[bit / 8] = static_cast<char>(row[bit / 8] | (index << (8 - bits - bit % 8)));
            } else {
                const QColor c = PixelColour(x, y);
                const int at = x * (bits / 8);
                row[at] = static_cast<char>(c.blue());
                row[at + 1] = static_cast<char>(c.green());
                row[at + 2] = static_cast<char>(c.red());
            }
        }
        out += row;
    }
    return out;
}

inline QColor ExpectedColour(int x, int y, int bits)
{
    return bits <= 8 ? PaletteColour(PaletteIndex(x, y, bits)) : PixelColour(x, y);
}

// Metafile record functions that carry a DIB.
enum class DibRecord : std::uint16_t {
    StretchDib = 0x0F43,
    DibStretchBlt = 0x0B41,
    DibBitBlt = 0x0940,
    SetDibToDevice = 0x0D33,
};

inline QByteArray Record(std::uint16_t function, const QByteArray& parameters)
{
    QByteArray out;
    Put32(out, static_cast<std::uint32_t>(3 + parameters.size() / 2));
    Put16(out, function);
    return out + parameters;
}

inline QByteArray DibRecordBytes(DibRecord kind, const QByteArray& dib, int width, int height)
{
    const auto w = static_cast<std::uint16_t>(width);
    const auto h = static_cast<std::uint16_t>(height);
    QByteArray p;
    switch (kind) {
    case DibRecord::StretchDib:
        Put32(p, 0x00CC0020);  // SRCCOPY
        Put16(p, 0);  // DIB_RGB_COLORS
        for (std::uint16_t v : {h, w, std::uint16_t{0}, std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}}) {
            Put16(p, v);
        }
        break;
    case DibRecord::DibStretchBlt:
        Put32(p, 0x00CC0020);
        for (std::uint16_t v : {h, w, std::uint16_t{0}, std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}}) {
            Put16(p, v);
        }
        break;
    case DibRecord::DibBitBlt:
        Put32(p, 0x00CC0020);
        for (std::uint16_t v : {std::uint16_t{0}, std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}}) {
            Put16(p, v);
        }
        break;
    case DibRecord::SetDibToDevice:
        Put16(p, 0);  // DIB_RGB_COLORS
        for (std::uint16_t v : {h, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}, h, w, std::uint16_t{0}, std::uint16_t{0}}) {
            Put16(p, v);
        }
        break;
    }
    QByteArray body = p + dib;
    if (body.size() % 2) {
        body += '\0';
    }
    return Record(static_cast<std::uint16_t>(kind), body);
}

// A metafile as our documents hold them: header, window origin and extent, one DIB
// record and the end record.
inline QByteArray Metafile(const QByteArray& dibRecord, int width = 1, int height = 1)
{
    QByteArray records;
    QByteArray origin;
    Put16(origin, 0);
    Put16(origin, 0);
    records += Record(0x020B, origin);
    QByteArray extent;
    Put16(extent, static_cast<std::uint16_t>(height));
    Put16(extent, static_cast<std::uint16_t>(width));
    records += Record(0x020C, extent);
    records += dibRecord;
    records += Record(0x0000, {});
    QByteArray header;
    Put16(header, 1);  // in memory
    Put16(header, 9);  // header words
    Put16(header, 0x0300);
    Put32(header, static_cast<std::uint32_t>((18 + records.size()) / 2));
    Put16(header, 0);  // objects
    Put32(header, static_cast<std::uint32_t>(dibRecord.size() / 2));
    Put16(header, 0);  // parameters
    return header + records;
}

inline QByteArray StretchDibMetafile(int width, int height, int bits = 24)
{
    return Metafile(DibRecordBytes(DibRecord::StretchDib, Dib(width, height, bits), width, height), width, height);
}

inline QByteArray EncodedImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage TestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y, PixelColour(x, y));
        }
    }
    return image;
}

// Hex as RTF writers lay it out: 128 digits a line.
inline QByteArray Hex(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += "\r\n" + hex.mid(i, 128);
    }
    return out;
}

// "{\pict<words> <hex>}": words such as "\\wmetafile8\\picw100\\pich50\\picwgoal1500".
inline QByteArray Pict(const QByteArray& words, const QByteArray& data)
{
    return "{\\pict" + words + Hex(data) + "}";
}

// A formula picture: a 24-bit metafile shown at the goal size in twips.
inline QByteArray FormulaPict(int width, int height, int goalWidth, int goalHeight)
{
    return Pict("\\wmetafile8\\picw" + QByteArray::number(width * 26) + "\\pich" + QByteArray::number(height * 26)
                    + "\\picwgoal" + QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(goalHeight),
                StretchDibMetafile(width, height));
}

// A formula picture whose alternative text is latex (written as the \\sv value: RTF's
// backslash, brace escapes are the caller's).
inline QByteArray DescribedFormulaPict(int width, int height, int goalWidth, int goalHeight, const QByteArray& latex)
{
    return Pict("{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv " + latex + "}}}\\wmetafile8\\picw"
                    + QByteArray::number(width * 26) + "\\pich" + QByteArray::number(height * 26) + "\\picwgoal"
                    + QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(goalHeight),
                StretchDibMetafile(width, height));
}

// The help document's objects: a Paint picture with its result picture.
inline QByteArray ObjectGroup(int width, int height)
{
    return "{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw719\\objh330{\\*\\objdata "
           "0105000002000000{}}{\\result" + FormulaPict(width, height, 719, 330) + "}}";
}

// A document with the header of ours: Windows-1250, Arial three times and Symbol,
// navy, maroon, red and blue.
inline QByteArray Document(const QByteArray& body, const QByteArray& codePage = "1250")
{
    return "{\\rtf1\\ansi\\ansicpg" + codePage + "\\deff0\\deflang1045{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\froman\\fcharset2 Symbol;}{\\f3\\fswiss Arial;}}\r\n"
           "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
           "\\viewkind4\\uc1\\pard\\f0\\fs20 " + body + "}\r\n";
}

inline std::unique_ptr<RtfDocument> Read(const QByteArray& rtf, bool allowObjects = true)
{
    auto document = std::make_unique<RtfDocument>();
    ReadRtf(rtf, *document, RtfReadOptions{allowObjects});
    return document;
}

// The format of the character at a position of the document.
inline QTextCharFormat CharFormatAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position)) {
            return it.fragment().charFormat();
        }
    }
    return {};
}

// Every picture character of the document, in order.
inline std::vector<QTextCharFormat> Pictures(const QTextDocument& document)
{
    std::vector<QTextCharFormat> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (IsPicture(it.fragment().charFormat())) {
                pictures.push_back(it.fragment().charFormat());
            }
        }
    }
    return pictures;
}

}  // namespace fixtures
