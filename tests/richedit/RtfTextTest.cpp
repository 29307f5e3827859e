// What text a document comes to: escapes, code pages, destinations, tables and the
// control words the reader steps over. Positions matter as much as characters, so
// each row compares the whole positional text.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentParagraphs.h"
#include "platform/richedit/DocumentText.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Document;
using fixtures::Read;

// One row: the RTF body, the positional text it must come to, and the code page Document writes,
// which is 1250 unless a row says otherwise.
struct TextCase {
    const char* name;
    QByteArray body;
    QString text;
    QByteArray codePage = "1250";
};

void PrintTo(const TextCase& row, std::ostream* os)
{
    *os << row.name;
}

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ComesToThePositionalText)
{
    const QByteArray rtf = Document(GetParam().body, GetParam().codePage);
    EXPECT_EQ(PositionText(*Read(rtf)), GetParam().text);
    // The text-only reader must agree character for character with the document's positional text.
    EXPECT_EQ(ReadViewerText(rtf, true), GetParam().text) << "read for the text alone";
}

INSTANTIATE_TEST_SUITE_P(
    Reader, RtfText,
    testing::Values(
        TextCase{"PlainWords", "Prawo Coulomba", u"Prawo Coulomba"_qs},
        TextCase{"ParagraphsAndLineBreaksAreOnePositionEach", "a\\par b\\line c\\par\r\n", u"a\nb\nc\n"_qs},
        TextCase{"LineEndsInTheSourceAreNotText", "a\r\nb\rc\nd", u"abcd"_qs},
        TextCase{"Windows1250Escapes", "Spr\\'ea\\'bfysto\\'9c\\'e6 \\'a3\\'f3d\\'9f", u"Sprężystość Łódź"_qs},
        TextCase{"Windows1252WhenTheDocumentSaysSo", "{\\f3 \\'e9\\'80\\'9c}", u"é€œ"_qs, "1252"},
        TextCase{"EastEuropeanFontKeepsItsPage", "\\'9c", u"ś"_qs, "1252"},
        TextCase{"AFontDefinedLaterReadsInItsPageFromThen", "{\\f7\\'b9{\\fonttbl{\\f7\\fcharset238 Times;}}\\'b9}",
                 u"¹ą"_qs, "1252"},
        TextCase{"UnknownCodePageFallsBackToLatin", "{\\f3 \\'e9}", u"é"_qs, "1251"},
        TextCase{"UnicodeSkipsItsFallback", "\\u322?d\\u378\\'9f", u"łdź"_qs},
        TextCase{"UnicodeSkipCountOfTwo", "{\\uc2\\u322\\'b3\\'b3x}", u"łx"_qs},
        TextCase{"UnicodeSkipCountOfZero", "{\\uc0\\u322 x}", u"łx"_qs},
        TextCase{"NegativeUnicodeIsTheHighHalf", "\\u-28?", u"\uFFE4"_qs},
        TextCase{"GroupEndStopsTheSkip", "{\\uc3\\u322}ab", u"łab"_qs},
        TextCase{"EscapedSpecials", "\\{x\\}\\\\", u"{x}\\"_qs},
        TextCase{"SymbolFontBullet", "{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'b7}}Punkt",
                 u"\u2022\tPunkt"_qs},
        TextCase{"SymbolFontGreekLetters", "{\\f2 abW}", u"αβΩ"_qs},
        TextCase{"ListTextBullet", "{\\listtext\\f2\\'b7\\tab}Punkt", u"\u2022\tPunkt"_qs},
        TextCase{"OldStyleNumberingIsNotText", "{\\pn\\pnlvlblt{\\pntxtb\\'b7}}x", u"x"_qs},
        TextCase{"IgnorableUnknownDestinationIsSkipped", "a{\\*\\kalventoUnknown hidden {nested} text}b", u"ab"_qs},
        TextCase{"IgnorableKnownWordWithoutDestinationIsSkipped", "a{\\*\\b hidden}b", u"ab"_qs},
        TextCase{"NonTextDestinationsAreSkipped",
                 "a{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\header h}{\\footnote f}b", u"ab"_qs},
        TextCase{"UnknownWordsKeepTheTextAround", "a\\kalventofoo12 b\\bar c", u"abc"_qs},
        TextCase{"BinaryDataIsNotText", "a\\bin3 {}\\b", u"ab"_qs},
        TextCase{"TableRowsBecomeTabSeparatedLines",
                 "\\trowd\\cellx100\\cellx200 A\\cell B\\cell\\row\\trowd C\\cell D\\cell\\row", u"A\tB\nC\tD\n"_qs},
        TextCase{"HiddenTextIsNotShown", "a{\\v hidden}b", u"ab"_qs},
        TextCase{"NestedGroupsKeepAllTheirText", "a{b{c}d}e", u"abcde"_qs},
        TextCase{"FieldShowsItsResult", "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}", u"Link"_qs},
        TextCase{"NamedCharacters", "\\emdash\\endash\\~\\lquote\\rquote\\ldblquote\\rdblquote\\bullet",
                 u"—–\u00A0‘’“”•"_qs},
        TextCase{"ControlWordEatsOneSpace", "\\b  bold\\b0 x", u" boldx"_qs},
        TextCase{"ControlCharactersAreDropped", QByteArray("a\x01\x1f" "b", 4), u"ab"_qs},
        TextCase{"TextAfterTheDocumentEndsIsIgnored", "a}b{c", u"a"_qs},
        // Qt takes these characters for the end of a paragraph when they are inserted.
        TextCase{"ParagraphSeparatorAndFrameMarksEndParagraphs", "a\\u8233?b\\u-560?c\\u-559?d\\u8232?e",
                 u"a\nb\nc\nd\ne"_qs}),
    fixtures::RowName());

TEST(RtfText, NotRtfIsLeftForThePlainTextReader)
{
    RtfDocument document;
    // ReadRtf returns false when {\rtf1 does not start the input and leaves the document empty.
    EXPECT_FALSE(ReadRtf("plain words {\\rtf1 not at the start}", document, RtfReadOptions{}));
    EXPECT_TRUE(document.isEmpty());
    // CR, LF and spaces may come before {\rtf1. The same document object is reused and afterwards
    // holds only "x".
    EXPECT_TRUE(ReadRtf("\r\n  {\\rtf1 x}", document, RtfReadOptions{}));
    EXPECT_EQ(document.toPlainText(), u"x"_qs);
}

}  // namespace
