// The hit index on small texts: how a typed word meets a written one, which paragraphs
// a query finds and in what order, and that its places are the viewer's places.
#include "window/HitIndex.h"
#include "window/HitList.h"
#include "window/PolishLemmas.h"

#include "platform/core/MemoryStream.h"
#include "platform/richedit/DocumentParagraphs.h"
#include "platform/richedit/RxRichEdit.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTextDocument>

namespace {

// One row of the table below: text is the only paragraph of the only topic indexed, query is what
// the student types, and found says whether some paragraph must hold every word of the query.
struct FoldingCase {
    const char* name;
    const char16_t* text;
    const char16_t* query;
    bool found;
};

// Gives gtest the row's name. PrintToStringParamName builds each instance's name from this
// printout, so every name must stay unique and made of letters, digits and underscores.
void PrintTo(const FoldingCase& row, std::ostream* out)
{
    *out << row.name;
}

class Folding : public testing::TestWithParam<FoldingCase> {};

// Found means a paragraph holds every word; a paragraph with some of them is partial.
TEST_P(Folding, MatchesAsAStudentTypes)
{
    HitIndex index;
    index.AddTopic({QString::fromUtf16(GetParam().text)});
    // partialFrom counts the rows that hold every word, with the partial rows after them, so a
    // value above zero means at least one whole hit.
    EXPECT_EQ(index.Find(QString::fromUtf16(GetParam().query)).partialFrom > 0, GetParam().found);
}

// A plain letter in the query matches its letter with or without diacritics, but a typed diacritic
// must be in the text, word by word: "siła sprezystosci" finds "siła sprężystości" but not "sila
// sprężystości". The last word matches as a prefix unless a space ends the query. A long word
// forgives one swapped or missing letter, a four-letter one forgives none ("mazy" misses "masy"),
// and two wrong letters fail. A one-letter word is ignored beside longer words but is the whole
// query when it stands alone.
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
                    FoldingCase{"ExtraSpaceStillMatches", u"prawo Ohma", u"prawo  Ohma", true},
                    FoldingCase{"EmptyQueryFindsNothing", u"prawo Ohma", u"", false},
                    FoldingCase{"WordsInAnyOrder", u"Energia kinetyczna ciała", u"kinetyczna energia", true},
                    FoldingCase{"WordsFarApart", u"energia, którą ma ciało w ruchu, to kinetyczna", u"energia kinetyczna", true},
                    FoldingCase{"LastWordIsAPrefix", u"Prawo Ohma", u"prawo oh", true},
                    FoldingCase{"OnlyTheLastWordIsAPrefix", u"Prawo Ohma", u"pra ohma", false},
                    FoldingCase{"AFinishedWordIsNoPrefix", u"Prawo Ohma", u"prawo ohm ", false},
                    FoldingCase{"OneLetterSwapped", u"pole grawitacyjne", u"grawitacyjen", true},
                    FoldingCase{"OneLetterMissing", u"pole grawitacyjne", u"grawitacyne pole", true},
                    FoldingCase{"OneLetterWrongInAShortWordIsNoMatch", u"pole masy", u"pole mazy", false},
                    FoldingCase{"TwoLettersWrongIsNoMatch", u"pole grawitacyjne", u"grawotacyjme", false},
                    FoldingCase{"ShortWordsDoNotRestrict", u"siła tarcia", u"siła w tarcia", true},
                    FoldingCase{"AShortWordAloneIsTheQuery", u"ruch w polu", u"w", true},
                    FoldingCase{"AShortWordAloneMustBeThere", u"ruch polu", u"w", false},
                    FoldingCase{"ApostropheBelongsToTheName", u"prawo Hooke'a", u"hooke'a prawo", true}),
    testing::PrintToStringParamName());

// Lemmas as the dictionary would give them, so that the rule is tested without it.
HitIndex WithLemmas(const QStringList& paragraphs)
{
    HitIndex index;
    index.AddTopic(paragraphs);
    // The paragraphs capitalise "Siła" and "Prawo" while these keys do not, so words meet their
    // entries regardless of case. A base form maps to itself, so "siły" and "siła" meet through
    // their shared lemma whichever of the two is typed.
    index.AddLemmas({{QStringLiteral("siły"), {QStringLiteral("siła")}},
                     {QStringLiteral("siła"), {QStringLiteral("siła")}},
                     {QStringLiteral("prawem"), {QStringLiteral("prawo")}},
                     {QStringLiteral("prawo"), {QStringLiteral("prawo")}}});
    return index;
}

TEST(HitIndex, AnInflectedWordMeetsItsLemmaWhenTheLemmasAreIn)
{
    HitIndex before;
    before.AddTopic({QStringLiteral("Siła tarcia"), QStringLiteral("Prawo Ohma")});
    // "siły" and "Siła" differ by one letter, which a four-letter word does not forgive, so only
    // "tarcia" matches.
    EXPECT_EQ(before.Find(u"siły tarcia").partialFrom, 0U) << "no lemmas yet: only a partial hit";

    const HitIndex index = WithLemmas({QStringLiteral("Siła tarcia"), QStringLiteral("Prawo Ohma")});
    const RankedHits friction = index.Find(u"siły tarcia");
    ASSERT_EQ(friction.partialFrom, 1U);
    EXPECT_EQ(friction.hits[0].place, (HitPlace{0, 0, 0}));
    // The hit runs from "Siła" to the end of "tarcia": 4 + 1 + 6 = 11 characters, from offset 0 of
    // paragraph 0 of topic 0.
    EXPECT_EQ(friction.hits[0].length, 11);
    EXPECT_EQ(index.Find(u"prawem Ohma").partialFrom, 1U);
    // Lemmas that come after the words were added reach the words already there.
    HitIndex later;
    later.AddTopic({QStringLiteral("Prawo Ohma")});
    // The words come back as written, capitals kept and in the order of the text. The second call
    // is empty because taking them clears the list, so each word is handed out for lookup only
    // once.
    EXPECT_EQ(later.TakeWordsWithoutLemmas(), (QStringList{"Prawo", "Ohma"}));
    EXPECT_TRUE(later.TakeWordsWithoutLemmas().isEmpty());
    later.AddLemmas({{QStringLiteral("prawo"), {QStringLiteral("prawo")}},
                     {QStringLiteral("prawem"), {QStringLiteral("prawo")}}});
    EXPECT_EQ(later.Find(u"prawem ohma").partialFrom, 1U);
}

TEST(HitIndex, RanksThePhraseThenTheNameThenTheNearestWords)
{
    HitIndex index;
    index.AddTopic({
        QStringLiteral("Ruch drgający"),                                            // 0 the topic
        QStringLiteral(""),                                                          // 1
        QStringLiteral("Energia w ruchu harmonicznym"),                              // 2 a name
        QStringLiteral("energia potencjalna i kinetyczna w chwili"),                 // 3 words near
        QStringLiteral(""),                                                          // 4
        QStringLiteral("Kinetyczna i potencjalna energia"),                          // 5 a name, words
        QStringLiteral("energia, jaką ma ciało, które się porusza, czyli kinetyczna"),  // 6 words far
        QStringLiteral("dla ciała: energia kinetyczna"),                             // 7 the phrase
    });
    index.AddTopic({QStringLiteral("Ruch prostoliniowy"), QString(), QStringLiteral("Praca i energia kinetyczna")});
    const RankedHits hits = index.Find(u"energia kinetyczna");
    ASSERT_EQ(hits.size(), 5U);
    EXPECT_EQ(hits.partialFrom, 5U);
    // First comes the phrase inside a name: topic 1, paragraph 2, which follows the empty
    // paragraph 1, at offset 8 past "Praca i ". Next is the phrase in an ordinary paragraph, at
    // offset 11 past "dla ciała: ". Then come the name holding both words apart and reversed, the
    // words three apart, and the words far apart. Paragraph 2 of topic 0 holds only "energia" and
    // is left out, since whole hits exist.
    const std::vector<HitPlace> expected{{1, 2, 8}, {0, 7, 11}, {0, 5, 0}, {0, 3, 0}, {0, 6, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hits.hits[i].place, expected[i]) << "row " << i;
    }
    // The place covers the words found, from the first to the last.
    EXPECT_EQ(hits.hits[3].length, QStringLiteral("energia potencjalna i kinetyczna").size());
    // FormulaName gives the nearest name at or above the paragraph: paragraph 3 lies under the
    // name in 2, paragraph 7 under the one in 5, and paragraph 0 names itself. IsFormulaName holds
    // for paragraph 2, which follows an empty paragraph, and not for 3, which follows a name.
    EXPECT_EQ(index.FormulaName(0, 3), u"Energia w ruchu harmonicznym");
    EXPECT_EQ(index.FormulaName(0, 7), u"Kinetyczna i potencjalna energia");
    EXPECT_EQ(index.FormulaName(0, 0), u"Ruch drgający");
    EXPECT_TRUE(index.IsFormulaName(0, 2));
    EXPECT_FALSE(index.IsFormulaName(0, 3));
}

TEST(HitIndex, WordsAsTypedRankAboveTheirLemmasAndTwoHitsInAParagraphAreOneRow)
{
    const HitIndex index = WithLemmas({QStringLiteral("Temat"), QString(), QStringLiteral("Siły tarcia i oporu"), QString(),
                                       QStringLiteral("Siła tarcia"), QStringLiteral("o tarciu: siła tarcia, siła tarcia")});
    const RankedHits hits = index.Find(u"siła tarcia");
    ASSERT_EQ(hits.size(), 3U);
    // Paragraphs 4 and 2 each follow an empty paragraph, so both are names, and the words as typed
    // in 4 beat the lemma match of "Siły" in 2. Paragraph 5 is no name and comes last even though
    // it holds the words as typed. Its two occurrences make one row, placed at the first of them,
    // offset 10 past "o tarciu: ".
    EXPECT_EQ(hits.hits[0].place, (HitPlace{0, 4, 0}));
    EXPECT_EQ(hits.hits[1].place, (HitPlace{0, 2, 0}));
    EXPECT_EQ(hits.hits[2].place, (HitPlace{0, 5, 10}));
}

TEST(HitIndex, ATypoCountsOnlyWhereTheWordIsNowhereAsTyped)
{
    HitIndex index;
    index.AddTopic({QStringLiteral("pole grawitacyjne"), QStringLiteral("pole grawitacyjme")});
    // "grawitacyjme" is one letter off, but "grawitacyjne" appears as typed in paragraph 0. So the
    // typo does not count, and paragraph 1, holding only "pole", stays out beside the whole hit.
    // "grawitacyjxe" is found as typed nowhere, so both paragraphs match it by one letter.
    EXPECT_EQ(index.Find(u"grawitacyjne pole").size(), 1U);
    EXPECT_EQ(index.Find(u"grawitacyjxe pole").size(), 2U);
}

TEST(HitIndex, WhereNoParagraphHoldsEveryWordThoseWithTheMostArePartial)
{
    HitIndex index;
    index.AddTopic({QStringLiteral("Prawo rozpadu, okres połowicznego rozpadu"), QStringLiteral("czas i droga"),
                    QStringLiteral("połowicznego")});
    // Paragraph 0 holds two of the three words and paragraphs 1 and 2 one each, so only paragraph
    // 0 is kept, as a partial row. With no whole row, partialFrom is zero. A query none of whose
    // words appear gives no rows at all.
    const RankedHits hits = index.Find(u"czas połowicznego rozpadu");
    EXPECT_EQ(hits.partialFrom, 0U);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits.hits[0].place.paragraph, 0);
    EXPECT_TRUE(hits.IsPartial(0));
    EXPECT_TRUE(index.Find(u"zupełnie obcy").empty());
}

TEST(HitIndex, KeepsEveryParagraphOfEveryTopic)
{
    HitIndex index;
    index.AddTopic({"Elektrostatyka", "Prawo Coulomba: siła", "", "aaa"});
    // An empty topic still takes an index, so the topic added after it is topic 2, as the place
    // {2, 1, 0} and ParagraphText(2, 1) show.
    index.AddTopic({});
    index.AddTopic({"Sprężystość", "SIŁA sprężystości i siła"});
    const RankedHits hits = index.Find(u"siła");
    ASSERT_EQ(hits.size(), 2U);
    // Offset 16 is past "Prawo Coulomba: ". Capitals match, and the two occurrences in topic 2's
    // paragraph 1 give one row, at the first of them.
    EXPECT_EQ(hits.hits[0].place, (HitPlace{0, 1, 16}));
    EXPECT_EQ(hits.hits[1].place, (HitPlace{2, 1, 0}));
    EXPECT_EQ(index.ParagraphText(2, 1), u"SIŁA sprężystości i siła");
    // Out of range, whether past the topics (3), past a topic's paragraphs (4 in topic 0) or in an
    // empty topic, ParagraphText gives an empty string and ParagraphCount gives zero.
    EXPECT_TRUE(index.ParagraphText(1, 0).isEmpty());
    EXPECT_TRUE(index.ParagraphText(3, 0).isEmpty());
    EXPECT_TRUE(index.ParagraphText(0, 4).isEmpty());
    EXPECT_EQ(index.ParagraphCount(0), 4);
    EXPECT_EQ(index.ParagraphCount(1), 0);
    EXPECT_EQ(index.ParagraphCount(3), 0);
}

TEST(HitIndex, AHitAfterAVeryLongWordIsWhereTheViewerHasIt)
{
    // The viewer gives a word past 1,024 letters break opportunities; the index must
    // count them too, or every later hit is selected a character off per break.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250 " + QByteArray(3000, 'x')
        + " pole\\par prawo Ohma: U = RI\\par}";
    HitIndex index;
    // "pole" shares its paragraph with the 3,000-letter word, so any miscounted break inside that
    // word shifts its offset; "prawo Ohma" lies in the next paragraph.
    index.AddTopic(ReadParagraphs(rtf));
    const RankedHits hits = index.Find(u"prawo ohma");
    ASSERT_EQ(hits.size(), 1U);
    const RankedHits field = index.Find(u"pole");
    ASSERT_EQ(field.size(), 1U);

    TRxRichEdit viewer;
    TMemoryStream stream(rtf);
    viewer.Lines().LoadFromStream(&stream);
    const QTextDocument& document = *viewer.Document();
    for (const Hit& hit : {hits.hits[0], field.hits[0]}) {
        // PositionInDocument turns a paragraph and offset into a position in the viewer's text,
        // and ParagraphOffsetAt turns it back; both must agree with the index. Only the paragraph
        // is passed, since the document holds a single topic.
        const int start = PositionInDocument(document, hit.place.paragraph, hit.place.offset);
        ASSERT_GE(start, 0);
        const QString shown = viewer.Text().mid(start, hit.length);
        EXPECT_TRUE(shown == u"prawo Ohma" || shown == u"pole") << shown.toStdString();
        const ParagraphOffset back = ParagraphOffsetAt(document, start);
        EXPECT_EQ(back.paragraph, hit.place.paragraph);
        EXPECT_EQ(back.offset, hit.place.offset);
    }
    // A paragraph the document lacks gives -1, and so does an offset past the end of the
    // paragraph, as "prawo Ohma: U = RI" has 18 characters.
    EXPECT_EQ(PositionInDocument(document, 5, 0), -1);
    EXPECT_EQ(PositionInDocument(document, 1, 1000), -1);
}

TEST(PolishLemmas, InflectedFormsMeetTheirLemmaAndANegationKeepsItsNie)
{
    // The test reads the system's hunspell dictionary at this path and skips when it is absent.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/hunspell/pl_PL.dic"))) {
        GTEST_SKIP() << "the Polish dictionary (hunspell-pl) is not installed";
    }
    // With the dictionary there, only a library that failed to open leaves none.
    std::unique_ptr<PolishLemmas> lemmas = PolishLemmas::Load();
    ASSERT_NE(lemmas, nullptr);
    // Lemmas come in lower case even from a capitalised form ("Źródła" gives "źródło"). A negated
    // form must not yield the plain adjective. A word joined by a dash, or one in another script,
    // gives no lemma.
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("siły")).contains(u"siła"));
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("prawem")).contains(u"prawo"));
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("kinetycznej")).contains(u"kinetyczny"));
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("Źródła")).contains(u"źródło"));
    EXPECT_FALSE(lemmas->LemmasOf(QStringLiteral("niesprężyste")).contains(u"sprężysty"));
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("słowo—obce")).isEmpty());
    EXPECT_TRUE(lemmas->LemmasOf(QStringLiteral("日本")).isEmpty());
}

TEST(HitList, ExcerptStartsAtAWordBeforeTheMatchAndKeepsItsPlace)
{
    const QString paragraph = QStringLiteral(
        "prawo Hooke'a dla pręta o długości l i polu przekroju S rozciąganego siłą F: naprężenie\u2028jest\ufffc");
    const int offset = static_cast<int>(paragraph.indexOf(u"siłą"));
    // ExcerptOf takes the paragraph, the match's offset and its length, and returns the shortened
    // text with the match's place in it. When cut, the excerpt opens with an ellipsis followed at
    // once by a letter, that is, at a word's start. It also drops the line separator and the
    // object replacement character the paragraph carries.
    const HitList::Excerpt excerpt = HitList::ExcerptOf(paragraph, offset, 4);
    EXPECT_TRUE(excerpt.text.startsWith(u"…"));
    EXPECT_EQ(excerpt.text.mid(excerpt.matchStart, excerpt.matchLength), u"siłą");
    EXPECT_EQ(excerpt.text.at(1).isLetter(), true);
    EXPECT_FALSE(excerpt.text.contains(QChar::LineSeparator));
    EXPECT_FALSE(excerpt.text.contains(QChar::ObjectReplacementCharacter));
    const HitList::Excerpt atStart = HitList::ExcerptOf(paragraph, 0, 5);
    EXPECT_EQ(atStart.text.mid(atStart.matchStart, atStart.matchLength), u"prawo");
}

}  // namespace

namespace {

TEST(HitList, PartialRowsFollowTheirLineWhichIsNeverChosen)
{
    // The list has no parent widget. SetRows takes the rows and the count of whole ones; with one
    // whole row, the partial line goes after it, making three items. MoveChoice steps over that
    // line both ways (0, then 2, then back to 0), and Choose finds a hit's row by its place.
    HitList list(nullptr);
    const Hit whole{{0, 1, 0}, 4};
    const Hit part{{0, 2, 0}, 4};
    list.SetRows({{whole, QStringLiteral("siła"), QStringLiteral("A")}, {part, QStringLiteral("siły"), QStringLiteral("B")}},
                 1);
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.IsPartialLine(1));
    EXPECT_EQ(list.item(1)->text(), HitList::kPartialLine);
    EXPECT_EQ(HitList::kPartialLine, QStringLiteral("Częściowe trafienia"));
    list.MoveChoice(1);
    EXPECT_EQ(list.currentRow(), 0);
    list.MoveChoice(1);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.ChosenHit()->place, part.place);
    list.MoveChoice(-1);
    EXPECT_EQ(list.currentRow(), 0);
    list.Choose(part);
    EXPECT_EQ(list.currentRow(), 2);
}

}  // namespace

namespace {

TEST(PolishLemmas, WithoutTheDictionaryThereAreNone)
{
    // With the dictionary folder variable pointing at a folder that does not exist, Load gives
    // null. The variable is removed afterwards so that it does not reach tests run later in the
    // same process.
    qputenv("KALVENTO_HUNSPELL_DIR", "/nonexistent");
    EXPECT_EQ(PolishLemmas::Load(), nullptr);
    qunsetenv("KALVENTO_HUNSPELL_DIR");
}

}  // namespace

namespace {

TEST(HitIndex, StrangeQueriesFindNothingOrWhatTheyShould)
{
    HitIndex index;
    // The index must take a paragraph made of a lone high surrogate and one with a free-standing
    // apostrophe. None of the queries in the loop holds a usable word (apostrophes only, a lone
    // low surrogate, one 100,000-letter word, white space with a zero-width space, nothing), and
    // none may give a whole hit.
    index.AddTopic({QStringLiteral("prawo Hooke'a"), QStringLiteral("siła ' tarcia"), QString(QChar(0xD800))});
    const QString longWord(100000, u'a');
    QString manyWords;
    for (int i = 0; i < 200; ++i) {
        manyWords += QStringLiteral("prawo ");
    }
    for (const QString& query : {QStringLiteral("'''"), QString(QChar(0xDC00)), longWord, QStringLiteral("\n\t \u200b"), QString()}) {
        EXPECT_EQ(index.Find(query).partialFrom, 0U) << query.left(20).toStdString();
    }
    // "'hooke" finds the row too: an apostrophe at either end of a typed word does not keep it
    // from "Hooke'a".
    EXPECT_EQ(index.Find(u"hooke'").size(), 1U) << "a word being typed ends in its apostrophe";
    EXPECT_EQ(index.Find(u"'hooke").size(), 1U);
    // Two hundred repeats of "prawo", the last one ended by a space, still find paragraph 0 as one
    // whole row.
    EXPECT_EQ(index.Find(manyWords).partialFrom, 1U);
}

}  // namespace
