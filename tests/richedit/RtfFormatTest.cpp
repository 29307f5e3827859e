// What a topic document looks like once read: heading, indents, tabs, character
// formats and sizes, as the program's documents use them.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"

#include <QFont>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using fixtures::CharFormatAt;

// One document read once per test, with five paragraphs covering alignment, indents, tabs, spacing
// and character formats. Its lengths in twips come out in pixels at 96 dpi, that is twips divided
// by 15.
class TopicDocument : public testing::Test {
protected:
    const std::unique_ptr<RtfDocument> document = fixtures::Read(fixtures::Document(
        "\\qc\\cf1\\b\\fs16 Elektrostatyka\\cf0\\b0\\par\r\n"
        "\\pard\\li360\\ri120\\fi-360\\sb60\\sa120\\tx720\\tqr\\tx4000 x\\tab y\\par\r\n"
        "\\pard\\qr\\i italic\\i0  \\ul under\\ulnone  \\strike gone\\strike0  {\\highlight3 marked} "
        "10{\\super 3} H{\\sub 2}O {\\up6 u}{\\dn6 d}{\\super s\\nosupersub n}\\par\r\n"
        "\\pard\\qj\\sl-300 justified\\par\r\n"
        "\\pard\\sl360\\slmult1 {\\f3\\fs24 twelve}{\\plain plain}\\par\r\n"));
    // Declared after `document` so that member initialisation reads the document first. Words are
    // found by their position in this text.
    const QString text = PositionText(*document);

    // Returns the format of the first character of the word's first occurrence. A word that is
    // missing reports a failure that names it.
    QTextCharFormat At(const QString& word) const
    {
        const auto position = text.indexOf(word);
        EXPECT_GE(position, 0) << word.toStdString();
        return CharFormatAt(*document, static_cast<int>(position));
    }

    QTextBlockFormat BlockOf(const QString& word) const
    {
        return document->findBlock(static_cast<int>(text.indexOf(word))).blockFormat();
    }
};

// `\fs16` is in half-points, so 8 points. `\cf1` is navy from the header's colour table, and `\f0`
// "Arial CE" maps to Liberation Sans.
TEST_F(TopicDocument, HeadingIsCentredBoldNavyEightPointLiberationSans)
{
    EXPECT_EQ(document->firstBlock().text(), u"Elektrostatyka"_qs);
    EXPECT_EQ(document->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat heading = At(u"Elektrostatyka"_qs);
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.foreground().color(), QColor(0, 0, 128));
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 8.0);
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList{u"Liberation Sans"_qs});
}

// `\li360` gives 360 / 15 = 24, `\ri120` gives 8, `\fi-360` gives -24, `\sb60` gives 4 and
// `\sa120` gives 8.
TEST_F(TopicDocument, ParagraphPropertiesEndWithTheirParagraph)
{
    const QTextBlockFormat indented = BlockOf(u"x\ty"_qs);
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 24.0);
    EXPECT_DOUBLE_EQ(indented.rightMargin(), 8.0);
    EXPECT_DOUBLE_EQ(indented.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(indented.topMargin(), 4.0);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 8.0);
    // The hanging indent's own stop at the left indent comes first.
    const QList<QTextOption::Tab> tabs = indented.tabPositions();
    // A stop at 24 from the hanging indent, a left stop at 720 / 15 = 48, and `\tqr\tx4000` as a
    // right stop at 4000 / 15 ≈ 266.67.
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_DOUBLE_EQ(tabs[0].position, 24.0);
    EXPECT_DOUBLE_EQ(tabs[1].position, 48.0);
    EXPECT_EQ(tabs[1].type, QTextOption::LeftTab);
    EXPECT_NEAR(tabs[2].position, 266.67, 0.01);
    EXPECT_EQ(tabs[2].type, QTextOption::RightTab);

    EXPECT_EQ(BlockOf(u"italic"_qs).alignment(), Qt::AlignRight);
    EXPECT_EQ(BlockOf(u"justified"_qs).alignment(), Qt::AlignJustify);
    // A negative `\sl` is an exact height: `\sl-300` gives 300 / 15 = 20.
    EXPECT_EQ(BlockOf(u"justified"_qs).lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(BlockOf(u"justified"_qs).lineHeight(), 20.0);
    // With `\slmult1`, `\sl360` is a multiple of single spacing, 360 / 240 = 1.5, stored as 150
    // percent.
    EXPECT_EQ(BlockOf(u"twelve"_qs).lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(BlockOf(u"twelve"_qs).lineHeight(), 150.0);
    // \pard resets what the paragraph before set.
    EXPECT_DOUBLE_EQ(BlockOf(u"italic"_qs).leftMargin(), 0.0);
}

TEST_F(TopicDocument, CharacterPropertiesHoldUntilSwitchedOffOrTheGroupEnds)
{
    EXPECT_TRUE(At(u"italic"_qs).fontItalic());
    EXPECT_FALSE(At(u"under"_qs).fontItalic());
    EXPECT_TRUE(At(u"under"_qs).fontUnderline());
    EXPECT_FALSE(At(u"gone"_qs).fontUnderline());
    EXPECT_TRUE(At(u"gone"_qs).fontStrikeOut());
    EXPECT_EQ(At(u"marked"_qs).background().color(), QColor(255, 0, 0));
    // The "3" inside `{\super 3}` is raised, and the space after the group is back to normal.
    EXPECT_EQ(At(u"3 H"_qs).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(At(u"2O"_qs).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(At(u"O u"_qs).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(At(u"ud"_qs).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(At(u"dsn"_qs).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(At(u"n\n"_qs).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_DOUBLE_EQ(At(u"twelve"_qs).fontPointSize(), 12.0);
    // \pard resets the paragraph only: the heading's \fs16 still holds.
    EXPECT_DOUBLE_EQ(At(u"justified"_qs).fontPointSize(), 8.0);
    // \plain: the default font at 12 points.
    EXPECT_DOUBLE_EQ(At(u"plain"_qs).fontPointSize(), 12.0);
    // `\plain` drops the colour too, so no foreground is set at all.
    EXPECT_FALSE(At(u"plain"_qs).hasProperty(QTextFormat::ForegroundBrush));
}

struct FontCase {
    const char* name;
    QByteArray rtfName;
    QString family;
};

void PrintTo(const FontCase& row, std::ostream* os)
{
    *os << row.name;
}

class FontFamilies : public testing::TestWithParam<FontCase> {};

// Each name is tried alone in a one-entry font table. Symbol maps to Liberation Sans like the sans
// faces, and unknown names pass through unchanged.
TEST_P(FontFamilies, MapToFontsADebianDesktopHas)
{
    const auto document = fixtures::Read("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil " + GetParam().rtfName + ";}}\\f0 x}");
    EXPECT_EQ(CharFormatAt(*document, 0).fontFamilies().toStringList(), QStringList{GetParam().family});
}

INSTANTIATE_TEST_SUITE_P(
    Reader, FontFamilies,
    testing::Values(FontCase{"Arial", "Arial", u"Liberation Sans"_qs},
                    FontCase{"ArialCE", "Arial CE", u"Liberation Sans"_qs},
                    FontCase{"MsSansSerif", "MS Sans Serif", u"Liberation Sans"_qs},
                    FontCase{"Symbol", "Symbol", u"Liberation Sans"_qs},
                    FontCase{"TimesNewRoman", "Times New Roman CE", u"Liberation Serif"_qs},
                    FontCase{"CourierNew", "Courier New", u"Liberation Mono"_qs},
                    FontCase{"OthersKeepTheirName", "DejaVu Sans", u"DejaVu Sans"_qs}),
    fixtures::RowName());

// Table entries without braces. The third entry reuses number 0, so "a" gets Times (Liberation
// Serif). "c" uses `\f7`, which the table lacks.
TEST(FontTable, FlatEntriesAndALaterEntryOfTheSameNumberWin)
{
    const auto document = fixtures::Read("{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Arial;\\f0\\fnil Times;}"
                                         "\\f0 a\\f1 b\\f7 c}");
    EXPECT_EQ(CharFormatAt(*document, 0).fontFamilies().toStringList(), QStringList{u"Liberation Serif"_qs});
    EXPECT_EQ(CharFormatAt(*document, 1).fontFamilies().toStringList(), QStringList{u"Liberation Sans"_qs});
    // A font the table does not have: the default family.
    EXPECT_EQ(CharFormatAt(*document, 2).fontFamilies().toStringList(), QStringList{u"Liberation Sans"_qs});
}

// Component values are clamped: red 300 becomes 255 and green -5 becomes 0. `\cf0` (automatic),
// `\cf9` (past the table) and `\highlight0` all leave the brush unset for "b", "c" and "d".
TEST(ColourTable, AutomaticAndMissingEntriesLeaveTheDefaultColour)
{
    const auto document =
        fixtures::Read("{\\rtf1\\ansi{\\colortbl ;\\red300\\green-5\\blue7;}\\cf1 a\\cf0 b\\cf9 c\\highlight0 d}");
    EXPECT_EQ(CharFormatAt(*document, 0).foreground().color(), QColor(255, 0, 7));
    for (int position : {1, 2, 3}) {
        EXPECT_EQ(CharFormatAt(*document, position).foreground().style(), Qt::NoBrush) << position;
        EXPECT_EQ(CharFormatAt(*document, position).background().style(), Qt::NoBrush) << position;
    }
}

}  // namespace
