#include "FormulaObjectDescriptor.h"

#include "LittleEndianBytes.h"

#include <cmath>
#include <cstdint>

namespace {

// LibreOffice Math's class id 078B7ABA-54FC-457F-8551-6147E776A997, laid out as a
// Windows GUID: the first three fields little-endian, the last eight bytes as written.
constexpr unsigned char kMathClassId[16] = {0xBA, 0x7A, 0x8B, 0x07, 0xFC, 0x54, 0x7F, 0x45,
                                            0x85, 0x51, 0x61, 0x47, 0xE7, 0x76, 0xA9, 0x97};
constexpr std::uint32_t kContentAspect = 1;
constexpr char kTypeName[] = "Star Object Descriptor (XML)";
// The two words LibreOffice closes every descriptor with.
constexpr std::uint32_t kTrailer[2] = {0x01234567, 0x89ABCDEF};

void AppendString(QByteArray& out, const char* text, std::uint16_t length)
{
    Append16(out, length);
    out.append(text, length);
}

}  // namespace

QString FormulaObjectDescriptorMimeType(QSize size)
{
    return QStringLiteral("application/x-openoffice-objectdescriptor-xml;"
                          "windows_formatname=\"Star Object Descriptor (XML)\";"
                          "classname=\"078B7ABA-54FC-457F-8551-6147E776A997\";typename=\"StarMath 5.0\";"
                          "viewaspect=\"1\";width=\"%1\";height=\"%2\";posx=\"0\";posy=\"0\"")
        .arg(size.width())
        .arg(size.height());
}

QByteArray FormulaObjectDescriptor(QSize size)
{
    QByteArray out;
    Append32(out, 0);  // the total size, filled in at the end
    out.append(reinterpret_cast<const char*>(kMathClassId), sizeof kMathClassId);
    Append32(out, kContentAspect);
    Append32(out, static_cast<std::uint32_t>(size.width()));
    Append32(out, static_cast<std::uint32_t>(size.height()));
    Append32(out, 0);  // the drag start position, x and y
    Append32(out, 0);
    AppendString(out, kTypeName, sizeof kTypeName - 1);
    AppendString(out, "", 0);  // the source document's name: none
    Append32(out, kTrailer[0]);
    Append32(out, kTrailer[1]);
    qToLittleEndian(static_cast<std::uint32_t>(out.size()), out.data());
    return out;
}

QSize HundredthsOfMillimetre(QSizeF devicePixels)
{
    constexpr double kPerPixel = 2540.0 / 96.0;
    return {static_cast<int>(std::lround(devicePixels.width() * kPerPixel)),
            static_cast<int>(std::lround(devicePixels.height() * kPerPixel))};
}
