/*
 * Estimates a document's laid-out height block by block. When the running total passes
 * kMaxEstimatedHeight, it rewrites the block that crossed the bound and all later ones. For each
 * fragment, the estimate combines PixelSize and LineHeight to count wrapped lines at a
 * deliberately narrow width. BringDown then strips those blocks' margins and line heights and
 * shrinks their large fonts and tall pictures, all in one edit block.
 */
#include "DocumentHeightBound.h"

#include "DocumentZoom.h"
#include "PictureFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The narrowest a line is laid out, and a wide letter's share of its font size: more
// lines than the real layout gives, never fewer.
constexpr double kNarrowestLine = 160;
constexpr double kLetterWidth = 0.6;
// A line's natural height is its pixel size times this.
constexpr double kNaturalLineHeight = 1.25;
// What the rest of a document past the bound is brought down to.
constexpr double kCommonPoints = 12;
// Pictures taller than this many pixels are scaled down to it.
constexpr double kCommonPictureHeight = 32;

double PixelSize(const QTextCharFormat& format, const QFont& font)
{
    // A size of 0 or less falls back to the default font; at 96 pixels per 72 points, 12 pt
    // becomes 16 px.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSizeF();
    return std::max(points, 1.0) * 96.0 / 72.0;
}

double LineHeight(const QTextBlockFormat& block, double natural)
{
    switch (block.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        return std::max(block.lineHeight(), natural);  // the text may overflow a short one
    case QTextBlockFormat::MinimumHeight:
        return std::max(block.lineHeight(), natural);
    case QTextBlockFormat::ProportionalHeight:
        // A percentage below 100 counts as 100, so the estimate never shrinks a line.
        return natural * std::max(block.lineHeight(), 100.0) / 100.0;
    default:
        return natural;
    }
}

double EstimatedHeight(const QTextBlock& block, const QFont& font)
{
    const QTextBlockFormat format = block.blockFormat();
    double height = format.topMargin() + format.bottomMargin();
    double tallestLine = LineHeight(format, PixelSize(block.charFormat(), font) * kNaturalLineHeight);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            // A picture adds its format's height, with no line of its own.
            height += charFormat.toImageFormat().height();
            continue;
        }
        const double pixels = PixelSize(charFormat, font);
        const double line = LineHeight(format, pixels * kNaturalLineHeight);
        tallestLine = std::max(tallestLine, line);
        const QString text = fragment.text();
        const double breaks = static_cast<double>(text.count(QChar::LineSeparator));
        // Counts wrapped lines at the narrowest width: 160 characters at 16 px make 160 × 16 × 0.6
        // / 160 = 9.6 lines of 20 px, which is 192 px.
        height += (breaks + static_cast<double>(text.size()) * pixels * kLetterWidth / kNarrowestLine) * line;
    }
    // One whole line of the tallest height is added on top of the counted ones.
    return height + tallestLine;
}

void BringDown(const QTextBlock& block, QTextCursor& cursor, const QFont& font)
{
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLineHeight(0, QTextBlockFormat::SingleHeight);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            const double height = charFormat.toImageFormat().height();
            // Pictures at most 32 px high, and image formats that are not pictures, stay as they
            // are.
            if (height <= kCommonPictureHeight || !IsPicture(charFormat)) {
                continue;
            }
            ScalePictureFormat(charFormat, kCommonPictureHeight / height);
        } else if (PixelSize(charFormat, font) > kCommonPoints * 96.0 / 72.0) {
            // Text larger than 16 px, that is 12 pt, is set to 12 pt.
            SetBaseFontSize(charFormat, kCommonPoints);
        } else {
            continue;
        }
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(charFormat);
    }
}

}  // namespace

double EstimatedDocumentHeight(const QTextDocument& document)
{
    const QFont font = document.defaultFont();
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        height += EstimatedHeight(block, font);
    }
    return height;
}

void BoundDocumentHeight(QTextDocument& document)
{
    const QFont font = document.defaultFont();
    double height = 0;
    QTextBlock block = document.begin();
    for (; block.isValid() && height <= kMaxEstimatedHeight; block = block.next()) {
        height += EstimatedHeight(block, font);
    }
    // When the loop ran off the end with the total over the bound, the last block is the one that
    // passed it; otherwise the loop stopped one block past it.
    if (!block.isValid() && height <= kMaxEstimatedHeight) {
        return;
    }
    // The block that passed the bound, and every one after it.
    block = block.isValid() ? block.previous() : document.lastBlock();
    QTextCursor cursor(&document);
    // All the changes form one undo step.
    cursor.beginEditBlock();
    for (; block.isValid(); block = block.next()) {
        BringDown(block, cursor, font);
    }
    cursor.endEditBlock();
}
