#include "window/HitIndex.h"
#include "window/HitList.h"

#include <gtest/gtest.h>

namespace {

struct FoldingCase {
    const char* name;
    const char16_t* text;
    const char16_t* query;
    bool found;
};

void PrintTo(const FoldingCase& row, std::ostream* os)
{
    *os << row.name;
}

class Folding : public testing::TestWithParam<FoldingCase> {};

TEST_P(Folding, MatchesAsAStudentTypes)
{
    HitIndex index;
    index.AddTopic({QString::fromUtf16(GetParam().text)});
    EXPECT_EQ(!index.Find(QString::fromUtf16(GetParam().query)).empty(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, Folding,
    testing::Values(FoldingCase{"PlainQueryFindsDiacritics", u"siła sprężystości", u"sila sprezystosci", true},
                    FoldingCase{"EveryPolishLetter", u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ", u"acelnoszz acelnoszz", true},
                    FoldingCase{"CapitalsWithoutDiacritics", u"Źródło napięcia", u"ZRODLO", true},
                    FoldingCase{"CapitalsWithDiacritics", u"źródło napięcia", u"ŹRÓDŁO", true},
                    FoldingCase{"DiacriticTypedIsRequired", u"sila", u"siła", false},
                    FoldingCase{"OtherDiacriticIsNoMatch", u"żaba", u"źaba", false},
                    FoldingCase{"MixedQueryKeepsItsDiacritics", u"siła sprężystości", u"siła sprezystosci", true},
                    FoldingCase{"MixedQueryRefusesAPlainLetter", u"sila sprężystości", u"siła sprezystosci", false},
                    FoldingCase{"LineBreakReadsAsSpace", u"prawo\u2028Ohma", u"prawo ohma", true},
                    FoldingCase{"ExtraSpaceIsNoMatch", u"prawo Ohma", u"prawo  Ohma", false},
                    FoldingCase{"EmptyQueryFindsNothing", u"prawo Ohma", u"", false}),
    [](const testing::TestParamInfo<FoldingCase>& row) { return std::string(row.param.name); });

TEST(HitIndex, PlacesEveryOccurrenceInItsTopicAndParagraph)
{
    HitIndex index;
    index.AddTopic({"Elektrostatyka", "Prawo Coulomba: siła", "", "aaa"});
    index.AddTopic({});
    index.AddTopic({"Sprężystość", "SIŁA sprężystości i siła"});
    const std::vector<Hit> hits = index.Find(u"siła");
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_EQ(hits[0].place, (HitPlace{0, 1, 16}));
    EXPECT_EQ(hits[1].place, (HitPlace{2, 1, 0}));
    EXPECT_EQ(hits[2].place, (HitPlace{2, 1, 20}));
    EXPECT_EQ(hits[2].length, 4);
    EXPECT_EQ(HitIndex::FirstInEachParagraph(hits).size(), 2U);
    // Overlapping occurrences each count, so that next-hit can stop at every one.
    EXPECT_EQ(index.Find(u"aa").size(), 2U);
    EXPECT_EQ(index.ParagraphText(2, 1), u"SIŁA sprężystości i siła");
    EXPECT_TRUE(index.ParagraphText(1, 0).isEmpty());
    EXPECT_TRUE(index.ParagraphText(3, 0).isEmpty());
    EXPECT_TRUE(index.ParagraphText(0, 4).isEmpty());
    EXPECT_EQ(index.ParagraphCount(0), 4);
    EXPECT_EQ(index.ParagraphCount(1), 0);
    EXPECT_EQ(index.ParagraphCount(3), 0);
}

TEST(HitList, ExcerptStartsAtAWordBeforeTheMatchAndKeepsItsPlace)
{
    const QString paragraph = QStringLiteral(
        "prawo Hooke'a dla pręta o długości l i polu przekroju S rozciąganego siłą F: naprężenie\u2028jest");
    const int offset = static_cast<int>(paragraph.indexOf(u"siłą"));
    const HitList::Excerpt excerpt = HitList::ExcerptOf(paragraph, offset, 4);
    EXPECT_TRUE(excerpt.text.startsWith(u"…"));
    EXPECT_EQ(excerpt.text.mid(excerpt.matchStart, excerpt.matchLength), u"siłą");
    EXPECT_EQ(excerpt.text.at(1).isLetter(), true);
    EXPECT_FALSE(excerpt.text.contains(QChar::LineSeparator));
    const HitList::Excerpt atStart = HitList::ExcerptOf(paragraph, 0, 5);
    EXPECT_EQ(atStart.text.mid(atStart.matchStart, atStart.matchLength), u"prawo");
}

}  // namespace
