#pragma once
// Colours as the form stream and the controls hold them: 0x00BBGGRR, or, with the top
// bit set, a system colour whose index is in the low byte. Character sets are plain
// integers with names too. Both may stand in a form stream as a name or as a number.

#include <QColor>
#include <QObject>

#include <cstdint>

namespace GraphicsTypes {
Q_NAMESPACE

enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
    clScrollBar = static_cast<std::int32_t>(0x80000000),
    clBackground = static_cast<std::int32_t>(0x80000001),
    clActiveCaption = static_cast<std::int32_t>(0x80000002),
    clInactiveCaption = static_cast<std::int32_t>(0x80000003),
    clMenu = static_cast<std::int32_t>(0x80000004),
    clWindow = static_cast<std::int32_t>(0x80000005),
    clWindowFrame = static_cast<std::int32_t>(0x80000006),
    clMenuText = static_cast<std::int32_t>(0x80000007),
    clWindowText = static_cast<std::int32_t>(0x80000008),
    clCaptionText = static_cast<std::int32_t>(0x80000009),
    clActiveBorder = static_cast<std::int32_t>(0x8000000A),
    clInactiveBorder = static_cast<std::int32_t>(0x8000000B),
    clAppWorkSpace = static_cast<std::int32_t>(0x8000000C),
    clHighlight = static_cast<std::int32_t>(0x8000000D),
    clHighlightText = static_cast<std::int32_t>(0x8000000E),
    clBtnFace = static_cast<std::int32_t>(0x8000000F),
    clBtnShadow = static_cast<std::int32_t>(0x80000010),
    clGrayText = static_cast<std::int32_t>(0x80000011),
    clBtnText = static_cast<std::int32_t>(0x80000012),
    clInactiveCaptionText = static_cast<std::int32_t>(0x80000013),
    clBtnHighlight = static_cast<std::int32_t>(0x80000014),
    cl3DDkShadow = static_cast<std::int32_t>(0x80000015),
    cl3DLight = static_cast<std::int32_t>(0x80000016),
    clInfoText = static_cast<std::int32_t>(0x80000017),
    clInfoBk = static_cast<std::int32_t>(0x80000018),
};
Q_ENUM_NS(TColor)

enum TFontCharset : std::int32_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};
Q_ENUM_NS(TFontCharset)

}  // namespace GraphicsTypes

// Colours are spelt TColor::clRed: clNone and clDefault name compression levels too.
using GraphicsTypes::TColor;
using GraphicsTypes::TFontCharset;
using enum GraphicsTypes::TFontCharset;

// The names of the enumerations whose values are integers with names for some of
// them: a form stream may give either.
inline bool IsIntegerWithNamedConstants(const char* enumName)
{
    return qstrcmp(enumName, "TColor") == 0 || qstrcmp(enumName, "TFontCharset") == 0;
}

// An RGB colour as it is stored: 0x00BBGGRR. System colours resolve through the
// application's palette.
QColor ToQColor(TColor color);
// A colour of the desktop's palette rather than one of our own.
inline bool IsSystemColor(TColor color)
{
    return (static_cast<std::uint32_t>(color) & 0x80000000u) != 0;
}
TColor FromRgb(int red, int green, int blue);
