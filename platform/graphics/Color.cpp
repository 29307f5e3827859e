/*
 * Converts between the stored colour value and QColor. Plain values unpack their red, green and
 * blue bytes. System colours are looked up in the application's palette by the index in their low
 * byte.
 */
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr std::uint32_t kSystemColorBit = 0x80000000u;

QColor SystemColor(std::uint32_t index)
{
    const QPalette palette = QGuiApplication::palette();
    // Only some indexes have a palette role of their own. Every other index falls back to the
    // button colour.
    switch (index) {
    case 5:  // window
        return palette.color(QPalette::Base);
    case 8:   // window text
    case 18:  // button text
    case 7:   // menu text
        return palette.color(QPalette::WindowText);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 16:
        return palette.color(QPalette::Dark);
    case 17:
        return palette.color(QPalette::PlaceholderText);
    case 20:
        return palette.color(QPalette::Light);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:  // button face and the rest of the frame colours
        return palette.color(QPalette::Button);
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & kSystemColorBit) != 0) {
        return SystemColor(value & 0xFFu);
    }
    // Red is the low byte, so 0x0000FF gives (255, 0, 0).
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

TColor FromRgb(int red, int green, int blue)
{
    // Each channel is cut to its low 8 bits, so FromRgb(256, 0, 0) gives black rather than
    // spilling into green.
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
