#pragma once
// The character and paragraph properties an RTF group carries, and the Qt formats
// they come to.

#include <QColor>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>

#include <cstdint>

class RtfFontTable;

struct RtfCharacterState {
    std::int32_t font = -1;  // -1: the document's default font
    std::int32_t halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    std::int32_t foreground = 0;  // colour table index; 0 is the automatic colour
    std::int32_t background = 0;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    std::int32_t unicodeSkip = 1;  // bytes standing in for each \u character
};

struct RtfParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    std::int32_t leftIndent = 0;  // twips, as all lengths here
    std::int32_t rightIndent = 0;
    std::int32_t firstIndent = 0;
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    std::int32_t lineSpacing = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// What a run of text with these properties looks like; the colour table's first
// entry, and any it lacks, stand for the automatic colour.
QTextCharFormat ToCharFormat(const RtfCharacterState& state, const RtfFontTable& fonts, std::int32_t defaultFont,
                             const QList<QColor>& colours);
QTextBlockFormat ToBlockFormat(const RtfParagraphState& state);

// Twips to device-independent pixels, with lengths no document means clamped away.
double TwipsToPixels(std::int64_t twips);
