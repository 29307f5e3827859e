/*
 * Generates documents of a requested size from an RTF header and numbered formulas, each followed
 * by a noise picture. A fixed seed makes every call produce the same bytes.
 */
#include "DocumentFixtures.h"

#include <cstdint>

namespace {

// A picture of mostly white 24-bit pixels with a few dark strokes, as typeset formulas are.
void AppendPicture(QByteArray& out, std::uint32_t& seed, int width, int height)
{
    out += "{\\pict\\wmetafile8\\picw5000\\pich1200\\picwgoal2835\\pichgoal680\r\n";
    int column = 0;
    for (int i = 0; i < width * height; ++i) {
        // A linear congruential step on a seed that the caller carries across pictures.
        seed = seed * 1664525u + 1013904223u;
        // Ink when the top byte is below 12: about 12 pixels in 256, close to 5%.
        const bool ink = (seed >> 24) < 12;
        out += ink ? "1a1a1a" : "ffffff";
        column += 6;
        // A break comes after 22 pixels, since 21 × 6 = 126 is below 128 and 22 × 6 = 132 is not.
        // Each line is therefore 132 hex characters.
        if (column >= 128) {
            out += "\r\n";
            column = 0;
        }
    }
    out += "}\r\n";
}

}  // namespace

QByteArray MakeRtfLikeDocument(std::size_t approximateSize)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}\r\n"
                     "{\\colortbl ;\\red0\\green0\\blue128;}\r\n\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs16 Fale\\cf0\\b0\\par\r\n";
    out.reserve(static_cast<qsizetype>(approximateSize + 100000));
    std::uint32_t seed = 12345;
    int formula = 0;
    // Only whole formulas are appended. The result passes approximateSize by up to one picture:
    // 300 × 60 pixels × 6 characters, or 108000 characters plus line breaks.
    while (static_cast<std::size_t>(out.size()) < approximateSize) {
        out += "\\par\r\nWz\\'f3r numer " + QByteArray::number(++formula) + "\\par\r\n";
        AppendPicture(out, seed, 300, 60);
    }
    out += "}\r\n";
    return out;
}
