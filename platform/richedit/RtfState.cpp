/*
 * Turns the properties a group holds in RTF units into Qt formats. Lengths in twips become pixels
 * at 15 twips a pixel, clamped to 22 inches either way. Font sizes in half-points are clamped and
 * halved. Colour indexes resolve against the colour table, with index 0, indexes out of range and
 * unset entries left as the automatic colour. ToBlockFormat also adds a tab stop for a hanging
 * indent.
 */
#include "RtfState.h"

#include "DocumentZoom.h"
#include "RtfFontTable.h"

#include <QFont>

#include <algorithm>

namespace {

// 1440 twips an inch over 96 pixels an inch.
constexpr double kTwipsPerPixel = 15.0;
// 22 inches: longer than any page, so anything beyond is a broken document.
constexpr std::int64_t kMaxTwips = 22 * 1440;
// At most 1638 pt.
constexpr std::int32_t kMaxHalfPoints = 3276;
constexpr int kMaxTabStops = 64;

const QColor* ColourAt(const QList<QColor>& colours, std::int32_t index)
{
    // Index 0 and entries left empty stand for the automatic colour.
    if (index <= 0 || index >= colours.size() || !colours[index].isValid()) {
        return nullptr;
    }
    return &colours[index];
}

void SetLineHeight(QTextBlockFormat& format, const RtfParagraphState& state)
{
    // Zero means no \sl, and the block keeps its default line height.
    if (state.lineSpacing == 0) {
        return;
    }
    if (state.lineMultiple && state.lineSpacing > 0) {
        // \slmult1: \sl counts 240ths of a single line.
        const double percent = std::min(state.lineSpacing, 240 * 10) * 100.0 / 240.0;
        format.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    } else if (state.lineSpacing > 0) {
        format.setLineHeight(TwipsToPixels(state.lineSpacing), QTextBlockFormat::MinimumHeight);
    } else {
        format.setLineHeight(TwipsToPixels(-static_cast<std::int64_t>(state.lineSpacing)), QTextBlockFormat::FixedHeight);
    }
}

}  // namespace

double TwipsToPixels(std::int64_t twips)
{
    // For example, 1440 twips gives 96 px; 100000 is clamped to 31680 and gives 2112.
    return static_cast<double>(std::clamp<std::int64_t>(twips, -kMaxTwips, kMaxTwips)) / kTwipsPerPixel;
}

QTextCharFormat ToCharFormat(const RtfCharacterState& state, const RtfFontTable& fonts, std::int32_t defaultFont,
                             const QList<QColor>& colours)
{
    QTextCharFormat format;
    // An unknown font number falls back to the default family.
    const RtfFont* font = fonts.Find(state.font >= 0 ? state.font : defaultFont);
    format.setFontFamilies(QStringList{font ? font->family : RtfFontTable::DefaultFamily()});
    // 24 half-points give 12 pt; zero or less is clamped to 1, half a point.
    SetBaseFontSize(format, std::clamp(state.halfPoints, 1, kMaxHalfPoints) / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    format.setVerticalAlignment(state.verticalAlignment);
    if (const QColor* colour = ColourAt(colours, state.foreground)) {
        format.setForeground(*colour);
    }
    if (const QColor* colour = ColourAt(colours, state.background)) {
        format.setBackground(*colour);
    }
    return format;
}

QTextBlockFormat ToBlockFormat(const RtfParagraphState& state)
{
    QTextBlockFormat format;
    format.setAlignment(state.alignment);
    format.setLeftMargin(TwipsToPixels(state.leftIndent));
    format.setRightMargin(TwipsToPixels(state.rightIndent));
    format.setTextIndent(TwipsToPixels(state.firstIndent));
    format.setTopMargin(TwipsToPixels(state.spaceBefore));
    format.setBottomMargin(TwipsToPixels(state.spaceAfter));
    SetLineHeight(format, state);
    QList<QTextOption::Tab> tabs = state.tabs.mid(0, kMaxTabStops);
    // For example, \fi-360\li720 adds a stop at 48 px, and sorting keeps the stops in order.
    if (state.firstIndent < 0 && state.leftIndent > 0) {
        // A hanging indent has a tab stop of its own at the left indent: the tab after
        // a list bullet brings the text there.
        tabs.append(QTextOption::Tab(TwipsToPixels(state.leftIndent), QTextOption::LeftTab));
        std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    }
    // Without stops, the block keeps Qt's default tab positions.
    if (!tabs.isEmpty()) {
        format.setTabPositions(tabs);
    }
    return format;
}
