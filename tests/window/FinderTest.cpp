// The finder through the real window: the hit list as the user types, Return, F3 and
// Shift+F3 across topics, the mark and the scrolling seen on the viewer's pixels.
// What a query should find is worked out here from the viewer's own documents, apart
// from the finder's index, so that the rows hold whatever the documents say.
#include "MainWindowFixture.h"

#include "window/FormulaFinder.h"

#include "platform/richedit/DocumentParagraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <new>
#include <utility>
#include <iterator>
#include <map>

namespace {

// One character of typed or written text as a reader compares them: lower case, and
// its letter without the diacritic.
QChar PlainLetter(QChar c)
{
    // Line separators and non-breaking spaces read as a plain space, so a typed space matches text
    // broken either way.
    if (c == QChar::LineSeparator || c == QChar::Nbsp) {
        return u' ';
    }
    const QChar lower = c.toLower();
    // NFD does not split ł into l and a mark, so it is mapped by hand.
    if (lower == u'ł') {
        return u'l';
    }
    // NFD splits a letter from its combining marks and the base letter comes first: ą becomes a
    // followed by the ogonek, so at(0) gives a.
    return QString(lower).normalized(QString::NormalizationForm_D).at(0);
}

bool SameLetter(QChar written, QChar typed)
{
    // Typed s matches written ś, since both reduce to s and the typed letter is already plain.
    // Typed ś matches written ś but not written s: the plain forms agree, yet neither lower-case
    // comparison holds.
    const QChar plainTyped = PlainLetter(typed);
    if (PlainLetter(written) != plainTyped) {
        return false;
    }
    // A letter typed with its diacritic stands only for itself.
    return typed.toLower() == plainTyped || written.toLower() == typed.toLower();
}

// A hit's topic and paragraph (block) number. The defaulted <=> orders by topic, then by
// paragraph, which the sort and set_difference below rely on.
struct Occurrence {
    int topic;
    int paragraph;
    friend auto operator<=>(const Occurrence&, const Occurrence&) = default;
};

// Each topic's paragraphs as the viewer shows them, pictures left out.
const std::vector<QStringList>& TopicParagraphs(TMenuGL& window)
{
    // Filled on the first call and never rebuilt, so every later call, whatever window it is
    // given, gets these same lists.
    static std::vector<QStringList> topics;
    if (topics.empty()) {
        for (int i = 0; i < window.Dane->StoredItems()->Count(); ++i) {
            // Loaded through the window's own viewer, so the paragraph breaks are the ones hits
            // are placed by; this leaves the last topic loaded in the viewer.
            window.Scena->Lines().Clear();
            window.Scena->Lines().LoadFromStream(window.Dane->ItemAt(i)->OpenContent());
            QStringList paragraphs;
            for (QTextBlock block = window.Scena->Document()->begin(); block.isValid(); block = block.next()) {
                // With the picture placeholder removed, a query can match the text on both sides
                // of where a picture sat.
                paragraphs << block.text().remove(QChar::ObjectReplacementCharacter);
            }
            topics.push_back(paragraphs);
        }
    }
    return topics;
}

std::vector<Occurrence> Occurrences(TMenuGL& window, const QString& query)
{
    std::vector<Occurrence> found;
    const std::vector<QStringList>& topics = TopicParagraphs(window);
    for (int t = 0; t < static_cast<int>(topics.size()); ++t) {
        for (int p = 0; p < topics[t].size(); ++p) {
            const QString& text = topics[t][p];
            // Every start position in each paragraph is tried, one character at a time; an empty
            // query finds nothing.
            for (qsizetype at = 0; !query.isEmpty() && at + query.size() <= text.size(); ++at) {
                bool same = true;
                for (qsizetype i = 0; same && i < query.size(); ++i) {
                    same = SameLetter(text[at + i], query[i]);
                }
                // The query's first word begins a written word.
                if (same && (at == 0 || !text[at - 1].isLetterOrNumber())) {
                    found.push_back({t, p});
                }
            }
        }
    }
    return found;
}

// Drops consecutive equal entries. Occurrences lists them topic by topic and paragraph by
// paragraph, so each paragraph with a hit is left exactly once.
std::vector<Occurrence> Paragraphs(const std::vector<Occurrence>& occurrences)
{
    std::vector<Occurrence> paragraphs;
    for (const Occurrence& o : occurrences) {
        if (paragraphs.empty() || paragraphs.back() != o) {
            paragraphs.push_back(o);
        }
    }
    return paragraphs;
}

// The whole text reduced letter by letter, for comparisons that ignore case and diacritics.
QString Plain(const QString& text)
{
    QString plain;
    for (const QChar c : text) {
        plain += PlainLetter(c);
    }
    return plain;
}

class Finder : public ActiveMainWindow {
protected:
    FormulaFinder& finder() const { return window->Finder(); }
    QLineEdit* Edit() const { return window->EdSzukaj->LineEdit(); }

    // Typed key by key, as a student types, Polish letters included.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            // Key_unknown with the character as the event's text, so letters with no key code of
            // their own, such as ą, still arrive as typed input.
            QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // Sent to whichever widget has the focus, so these keys also test where the window itself
        // put the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    void OpenAndType(const QString& query)
    {
        Key(Qt::Key_F, Qt::ControlModifier);
        // Indexing is completed before typing, so the rows are final when the tests read them.
        finder().Indexer().Finish();
        Type(query);
    }

    std::vector<Occurrence> ListedRows() const
    {
        std::vector<Occurrence> rows;
        for (int row = 0; row < finder().List()->count(); ++row) {
            // Only topic and paragraph are kept, so rows compare with Occurrence values; the
            // offset is dropped.
            const HitPlace place = finder().List()->HitOfRow(row).place;
            rows.push_back({place.topic, place.paragraph});
        }
        return rows;
    }
    std::vector<Hit> ListedHits() const
    {
        std::vector<Hit> hits;
        for (int row = 0; row < finder().List()->count(); ++row) {
            hits.push_back(finder().List()->HitOfRow(row));
        }
        return hits;
    }

    // The topic shown, the paragraph the selection is in, and that the selection and
    // the mark cover exactly the hit, which begins with the query's first word.
    void ExpectShown(const Hit& expected, const QString& query, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(window->Tytul->Caption(), window->Menu->Items()->Item(expected.place.topic)->Caption());
        EXPECT_TRUE(window->Menu->Items()->Item(expected.place.topic)->Selected());
        const int start = window->Scena->SelStart();
        const QTextBlock block = window->Scena->Document()->findBlock(start);
        EXPECT_EQ(block.blockNumber(), expected.place.paragraph);
        EXPECT_EQ(start - block.position(), expected.place.offset);
        EXPECT_EQ(window->Scena->SelLength(), expected.length);
        const QString selected = window->Scena->Text().mid(start, window->Scena->SelLength());
        // The query's first word. The selection must hold its first three plain letters, which
        // lets the hit's word end differently from the typed one.
        const QString first = query.section(u' ', 0, 0, QString::SectionSkipEmpty);
        EXPECT_TRUE(Plain(selected).contains(Plain(first).left(3))) << selected.toStdString();
        EXPECT_EQ(window->Scena->FoundStart(), start);
        EXPECT_EQ(window->Scena->FoundLength(), window->Scena->SelLength());
    }

    // Empty while the counter is hidden, so tests can tell a hidden counter from a shown one.
    QString Counter() const { return finder().Counter()->isVisible() ? finder().Counter()->text() : QString(); }
};

struct QueryRow {
    const char* name;
    const char16_t* query;
    // Topics a student expects among the hits; the documents decide the rest.
    std::vector<const char16_t*> among;
};

// GoogleTest prints the parameter by its name alone.
void PrintTo(const QueryRow& row, std::ostream* out)
{
    *out << row.name;
}

class FinderQueries : public Finder, public testing::WithParamInterface<QueryRow> {};

TEST_P(FinderQueries, ListsEveryParagraphThenReturnAndF3WalkTheRows)
{
    const QString query = QString::fromUtf16(GetParam().query);
    const std::vector<Occurrence> occurrences = Occurrences(*window, query);
    OpenAndType(query);
    ASSERT_EQ(Edit()->text(), query);
    ASSERT_EQ(Edit(), QApplication::focusWidget());

    // No expected topics and no occurrence means a miss: no list, a warning on the edit and in its
    // tooltip, and an edit background that is not white.
    if (GetParam().among.empty() && occurrences.empty()) {
        EXPECT_FALSE(finder().List()->isVisible());
        EXPECT_EQ(window->EdSzukaj->Warning(), QStringLiteral("Nie znaleziono"));
        EXPECT_EQ(Edit()->toolTip(), QStringLiteral("Nie znaleziono"));
        EXPECT_NE(Edit()->palette().color(QPalette::Base), QColor(Qt::white));
        // Return and F3 after a miss leave the first topic shown with nothing selected.
        Key(Qt::Key_Return);
        Key(Qt::Key_F3);
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
        EXPECT_EQ(window->Scena->SelLength(), 0);
        // Replacing the text with a query that finds something clears the warning and brings the
        // white background back.
        Edit()->selectAll();
        Type(QStringLiteral("sila"));
        EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
        EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(Qt::white));
        return;
    }

    EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
    ASSERT_TRUE(finder().List()->isVisible());
    // Every paragraph that holds the query as written is a row, and they come first.
    const std::vector<Occurrence> listed = ListedRows();
    // Each paragraph with the query as written must be among the first rows. The finder may list
    // more rows after them, so only the first phrases.size() rows are taken, and they are compared
    // as sets because their order is the finder's.
    const std::vector<Occurrence> phrases = Paragraphs(occurrences);
    ASSERT_GE(listed.size(), phrases.size());
    std::vector<Occurrence> firstRows(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(phrases.size()));
    std::ranges::sort(firstRows);
    std::vector<Occurrence> sortedPhrases = phrases;
    std::ranges::sort(sortedPhrases);
    std::vector<Occurrence> missing;
    std::ranges::set_difference(sortedPhrases, firstRows, std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << missing.size() << " paragraphs with the phrase are not among the first rows";
    // No row is current until a key moves through the list.
    EXPECT_EQ(finder().List()->currentRow(), -1);
    QStringList topics;
    for (const Occurrence& o : listed) {
        topics << window->Menu->Items()->Item(o.topic)->Caption();
    }
    for (const char16_t* topic : GetParam().among) {
        EXPECT_TRUE(topics.contains(QString::fromUtf16(topic))) << QString::fromUtf16(topic).toStdString();
    }

    const std::vector<Hit> rows = ListedHits();
    const auto n = rows.size();
    Key(Qt::Key_Return);
    ExpectShown(rows[0], query, "after Return");
    EXPECT_FALSE(finder().List()->isVisible());
    // The counter reads as hit number z total. With n rows, two F3s from row 0 land on row 2 % n:
    // row 0 again when n is 2, row 2 when n is 5.
    EXPECT_EQ(Counter(), QStringLiteral("1 z %1").arg(n));
    EXPECT_EQ(Edit(), QApplication::focusWidget());
    Key(Qt::Key_F3);
    Key(Qt::Key_F3);
    ExpectShown(rows[2 % n], query, "after F3 twice");
    EXPECT_EQ(Counter(), QStringLiteral("%1 z %2").arg(2 % n + 1).arg(n));
}

INSTANTIATE_TEST_SUITE_P(
    Students, FinderQueries,
    testing::Values(QueryRow{"ForceWithoutDiacritics", u"sila sprezystosci", {u"Sprężystość"}},
                    QueryRow{"ForceWithDiacritics", u"siła sprężystości", {u"Sprężystość"}},
                    QueryRow{"ForceInCapitals", u"SIŁA SPRĘŻYSTOŚCI", {u"Sprężystość"}},
                    QueryRow{"EveryForce", u"sila", {u"Elektrostatyka", u"Grawitacja", u"Sprężystość"}},
                    QueryRow{"OhmsLaw", u"prawo Ohma", {u"Prąd stały"}},
                    QueryRow{"MomentOfInertia", u"moment bezwładności", {u"Ruch obrotowy"}},
                    QueryRow{"SourceWithoutDiacritics", u"zrodlo", {u"Prąd stały"}},
                    QueryRow{"TypedDiacriticIsKept", u"siła elektromotoryczna", {u"Prąd stały"}},
                    QueryRow{"Miss", u"xyzzy qqqqq", {}}),
    [](const testing::TestParamInfo<QueryRow>& row) { return std::string(row.param.name); });

struct RankedRow {
    const char* name;
    const char16_t* query;
    const char16_t* topic;
    const char16_t* formula;
};

void PrintTo(const RankedRow& row, std::ostream* out)
{
    *out << row.name;
}

class FinderRanking : public Finder, public testing::WithParamInterface<RankedRow> {};

// As a student meets it: typed key by key, the first row is the formula, and Return
// opens its topic with the hit selected in that formula. Lemmas come from their own
// thread, so the first row may change while the dictionary loads.
TEST_P(FinderRanking, TheFirstRowIsTheFormulaAndReturnSelectsIt)
{
    const RankedRow& row = GetParam();
    const QString formula = QString::fromUtf16(row.formula);
    OpenAndType(QString::fromUtf16(row.query));
    const HitIndex& index = finder().Indexer().Index();
    // Read again on each poll, since lemmas arriving from their thread can reorder the rows.
    const auto firstRowFormula = [&] {
        if (!finder().List()->isVisible() || finder().List()->count() == 0) {
            return QString();
        }
        const HitPlace place = finder().List()->HitOfRow(0).place;
        return index.FormulaName(place.topic, place.paragraph).toString();
    };
    // Polls for up to 120 seconds for the formula to reach the first row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstRowFormula() == formula; }, 120000))
        << "first row: " << firstRowFormula().toStdString();
    ASSERT_TRUE(finder().List()->isVisible());
    const Hit first = finder().List()->HitOfRow(0);
    // Down makes the first row current, since none is current after typing; Return then opens it.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(window->Tytul->Caption(), QString::fromUtf16(row.topic));
    // The paragraph the selection actually starts in, so the formula check uses what the viewer
    // selected.
    const ParagraphOffset at = ParagraphOffsetAt(*window->Scena->Document(), window->Scena->SelStart());
    EXPECT_EQ(at.paragraph, first.place.paragraph);
    EXPECT_EQ(index.FormulaName(first.place.topic, at.paragraph), formula);
    EXPECT_GT(window->Scena->SelLength(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("1 z %1").arg(finder().List()->count()));
}

INSTANTIATE_TEST_SUITE_P(
    Students, FinderRanking,
    testing::Values(
        RankedRow{"FrictionInflected", u"siły tarcia", u"Ruch prostoliniowy",
                  u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
        RankedRow{"OhmInflected", u"prawem Ohma", u"Prąd stały",
                  u"Prawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury"},
        RankedRow{"CollisionWithoutDiacritics", u"zderzenie niesprezyste", u"Ruch prostoliniowy",
                  u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"},
        RankedRow{"WienWithATypo", u"prawo Weina", u"Termodynamika",
                  u"Promieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"}),
    testing::PrintToStringParamName());

TEST_F(Finder, TheIndexHoldsTheViewersOwnParagraphs)
{
    // Hits are placed in the viewer by paragraph number and offset; that only works
    // while the index reads each document into the same paragraphs as the viewer.
    finder().Indexer().Finish();
    const HitIndex& index = finder().Indexer().Index();
    ASSERT_EQ(index.TopicCount(), window->Dane->StoredItems()->Count());
    for (int t = 0; t < index.TopicCount(); ++t) {
        window->Scena->Lines().Clear();
        window->Scena->Lines().LoadFromStream(window->Dane->ItemAt(t)->OpenContent());
        int p = 0;
        // The index's paragraphs are compared with the viewer's blocks one by one; the index past
        // the last block must read as empty.
        for (QTextBlock block = window->Scena->Document()->begin(); block.isValid(); block = block.next(), ++p) {
            ASSERT_EQ(index.ParagraphText(t, p), block.text()) << t << ' ' << p;
        }
        EXPECT_TRUE(index.ParagraphText(t, p).isEmpty());
    }
}

TEST_F(Finder, WalksEveryRowAndWrapsAtBothEnds)
{
    const QString query = QStringLiteral("prawo ohma");
    OpenAndType(query);
    const std::vector<Hit> rows = ListedHits();
    ASSERT_GE(rows.size(), 2U);
    // Shift+F3 before any hit is shown goes to the last row, and F3 after it wraps to the first.
    Key(Qt::Key_F3, Qt::ShiftModifier);
    ExpectShown(rows.back(), query, "Shift+F3 from the start");
    Key(Qt::Key_F3);
    ExpectShown(rows.front(), query, "F3 after the last");
    // F3 pressed size times from row 0 visits every other row once and ends on row 0 again, i %
    // size.
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        Key(Qt::Key_F3);
        ExpectShown(rows[i % rows.size()], query, "F3 number " + std::to_string(i));
    }
    Key(Qt::Key_F3, Qt::ShiftModifier);
    ExpectShown(rows.back(), query, "Shift+F3 before the first");
}

TEST_F(Finder, AHitInTheTopicOnViewIsSelectedWithoutReloadingIt)
{
    const QString query = QStringLiteral("prawo ohma");
    OpenAndType(query);
    const std::vector<Hit> rows = ListedHits();
    ASSERT_GE(rows.size(), 2U);
    // Needs the first two rows in one topic, so that F3 moves within the document already shown.
    ASSERT_EQ(rows[0].place.topic, rows[1].place.topic);
    Key(Qt::Key_Return);
    const QTextDocument* shown = window->Scena->Document();
    Key(Qt::Key_F3);
    ExpectShown(rows[1], query, "F3 within the topic");
    // The same document pointer shows the topic was not loaded again.
    EXPECT_EQ(window->Scena->Document(), shown);
}

TEST_F(Finder, DownAndReturnPickTheChosenRowAndAClickPicksOne)
{
    const QString query = QStringLiteral("sila");
    OpenAndType(query);
    const std::vector<Hit> rows = ListedHits();
    ASSERT_GE(rows.size(), 3U);
    // Down from no current row goes to row 0, then 1 and 2; Up brings it back to row 1.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(finder().List()->currentRow(), 1);
    Key(Qt::Key_Return);
    ExpectShown(rows[1], query, "Return on the second row");
    EXPECT_FALSE(finder().List()->isVisible());
    // A pick is a place to read: the focus goes there, the caret at the hit.
    EXPECT_EQ(window->Scena->View(), QApplication::focusWidget());
    // The caret is put at the start of the mark.
    EXPECT_EQ(window->Scena->View()->textCursor().selectionStart(), window->Scena->FoundStart());

    Edit()->setFocus();
    // Backspace, then the last letter typed again: the same query brings the list back, so its
    // rows are those read above.
    Key(Qt::Key_Backspace);
    Type(query.right(1));
    ASSERT_TRUE(finder().List()->isVisible());
    HitList* list = finder().List();
    // Clicks the centre of the third row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ExpectShown(rows[2], query, "a click on the third row");
    EXPECT_EQ(window->Scena->View(), QApplication::focusWidget());
}

TEST_F(Finder, CtrlFOpensThePanelIntoTheEditAndEscClosesTheListThenThePanel)
{
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->PanelSzukaj->Visible());
    EXPECT_EQ(window->Scena->Height(), 130);
    EXPECT_EQ(Edit(), QApplication::focusWidget());
    finder().Indexer().Finish();
    Type(QStringLiteral("sila"));
    ASSERT_TRUE(finder().List()->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(finder().List()->isVisible());
    EXPECT_TRUE(window->PanelSzukaj->Visible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(window->PanelSzukaj->Visible());
    EXPECT_EQ(window->Scena->Height(), 172);
    // Ctrl+F only ever opens the panel; the search button goes on toggling it.
    Key(Qt::Key_F, Qt::ControlModifier);
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->PanelSzukaj->Visible());
    // Opening the panel again selects the edit's whole text and shows the list for the query still
    // there.
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("sila"));
    EXPECT_TRUE(finder().List()->isVisible());
    EXPECT_TRUE(window->PkSzukajWzoru->Widget()->toolTip().contains(u"Shift+F3"));
}

TEST_F(Finder, ARowChosenWhileTheIndexIsBuiltStaysChosen)
{
    Key(Qt::Key_F, Qt::ControlModifier);
    // Typed before indexing is finished, so the list is built from the topics indexed so far.
    Type(QStringLiteral("siła"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder().List()->isVisible(); }));
    ASSERT_FALSE(finder().Indexer().IsComplete());
    // Not found yet is no miss: the topics still to come may hold more.
    EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
    Key(Qt::Key_Down);
    const Hit chosen = finder().List()->HitOfRow(finder().List()->currentRow());
    // The next indexing steps make the rows again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder().Indexer().IsComplete(); }));
    ASSERT_GE(finder().List()->currentRow(), 0);
    // As the index grows and the rows are rebuilt, the chosen hit stays current by its place; its
    // row number may differ.
    EXPECT_EQ(finder().List()->HitOfRow(finder().List()->currentRow()).place, chosen.place);
    Key(Qt::Key_Return);
    ExpectShown(chosen, QStringLiteral("siła"), "Return after the index grew");
}

TEST_F(Finder, AMissTakesTheMarkAndTheCountAway)
{
    OpenAndType(QStringLiteral("prawo ohma"));
    Key(Qt::Key_Return);
    ASSERT_GT(window->Scena->FoundLength(), 0);
    ASSERT_FALSE(Counter().isEmpty());
    Edit()->selectAll();
    Type(QStringLiteral("xyzzy"));
    EXPECT_EQ(window->EdSzukaj->Warning(), QStringLiteral("Nie znaleziono"));
    // A miss takes away both the mark and the selection.
    EXPECT_EQ(window->Scena->FoundLength(), 0);
    EXPECT_EQ(window->Scena->SelLength(), 0);
    EXPECT_TRUE(Counter().isEmpty());
}

TEST_F(Finder, TheCountFollowsATopicPickedByHandAndF3ShowsItWithThePanelClosed)
{
    OpenAndType(QStringLiteral("prawo ohma"));
    const auto rows = static_cast<int>(ListedHits().size());
    Key(Qt::Key_Return);
    ASSERT_EQ(Counter(), QStringLiteral("1 z %1").arg(rows));
    // Picking topic 0 by hand keeps the total but shows 0 as the hit number; F3 with the panel
    // closed opens it again and shows hit 1.
    PickTopic(0);
    EXPECT_EQ(Counter(), QStringLiteral("0 z %1").arg(rows));
    window->SearchPanelClick(window->Button(WindowButton::Search));
    ASSERT_FALSE(window->PanelSzukaj->Visible());
    Key(Qt::Key_F3);
    EXPECT_TRUE(window->PanelSzukaj->Visible());
    EXPECT_EQ(Counter(), QStringLiteral("1 z %1").arg(rows));
}

TEST_F(Finder, TheListStaysOnTheScreenAtItsBottomEdge)
{
    QScreen* screen = window->Widget()->screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    // Moves the window so that the bottom of its frame lies on the bottom of the screen's
    // available area.
    window->Widget()->move(window->Widget()->x(), area.bottom() - window->Widget()->frameGeometry().height() + 1);
    OpenAndType(QStringLiteral("sila"));
    ASSERT_TRUE(finder().List()->isVisible());
    // At least 8 rows, so the list is tall enough that where it is placed matters.
    ASSERT_GE(finder().List()->count(), 8);
    const QRect list = finder().List()->frameGeometry();
    EXPECT_LE(list.bottom(), area.bottom());
    EXPECT_GE(list.top(), area.top());
    const QRect edit(Edit()->mapToGlobal(QPoint(0, 0)), Edit()->size());
    EXPECT_FALSE(list.intersects(edit)) << "the list covers the edit";
}

TEST_F(Finder, AHitInTheSelectedTopicAfterHelpNamesTheTopic)
{
    // After help, the viewer no longer shows a topic, though the list still has topic 0 selected.
    window->HelpClick(window->Button(WindowButton::Help));
    OpenAndType(QStringLiteral("Prawo Coulomba"));
    Key(Qt::Key_Return);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));
    // Picking the list's topic again after help still does nothing: it was not picked.
    window->HelpClick(window->Button(WindowButton::Help));
    PickTopic(0);
    PickTopic(0);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
}

// Mark pixels by the row they lie on, and whether any selection colour shows.
struct Shot {
    // Stays -1 while no pixel of the mark has been seen.
    int markTop = -1;
    int markBottom = -1;
    int selectionPixels = 0;
    QImage image;
};

Shot Photograph(TRxRichEdit& viewer)
{
    Shot shot;
    shot.image = viewer.View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor mark = RichTextView::HitMarkColor();
    // The selection pixels counted are those of the palette's inactive highlight colour.
    const QColor highlight = viewer.View()->palette().color(QPalette::Inactive, QPalette::Highlight);
    for (int y = 0; y < shot.image.height(); ++y) {
        for (int x = 0; x < shot.image.width(); ++x) {
            const QColor pixel = shot.image.pixelColor(x, y);
            if (pixel == mark) {
                // Keeps the first row on which the mark was seen; markBottom follows the last.
                shot.markTop = shot.markTop < 0 ? y : shot.markTop;
                shot.markBottom = y;
            } else if (pixel == highlight) {
                ++shot.selectionPixels;
            }
        }
    }
    return shot;
}

// The rectangle in the viewport of the first picture within two paragraphs after it.
QRect PictureAfter(TRxRichEdit& viewer, int position)
{
    QTextBlock block = viewer.Document()->findBlock(position).next();
    for (int step = 0; step < 2 && block.isValid(); ++step, block = block.next()) {
        if (block.text().contains(QChar::ObjectReplacementCharacter)) {
            const QRectF rect = viewer.Document()->documentLayout()->blockBoundingRect(block);
            // Layout coordinates, moved up by the scroll bar value into the viewport's
            // coordinates.
            return rect.toAlignedRect().translated(0, -viewer.View()->verticalScrollBar()->value());
        }
    }
    return {};
}

TEST_F(Finder, TheHitStandsInTheUpperThirdMarkedAndItsFormulaShows)
{
    struct Way {
        bool button;
        const char16_t* query;
    };
    bool formulaFitted = false;
    for (const Way way : {Way{true, u"prawo Ohma"}, Way{false, u"prawo Ohma"}, Way{false, u"prawo Coulomba"},
                          Way{false, u"siła sprężystości"}, Way{false, u"pęd"}}) {
        const QString query = QString::fromUtf16(way.query);
        SCOPED_TRACE((way.button ? "the search button: " : "Return in the edit: ") + query.toStdString());
        // Each way starts from the same topic.
        PickTopic(16);
        if (way.button) {
            // The button's way sets the edit's text directly and calls the click handler, with no
            // typing and no list.
            window->EdSzukaj->SetText(query);
            window->PkSzukajWzoruClick(window->PkSzukajWzoru);
        } else {
            Edit()->clear();
            OpenAndType(query);
            Key(Qt::Key_Return);
        }
        ASSERT_GT(window->Scena->FoundLength(), 0);
        EXPECT_FALSE(window->Scena->View()->hasFocus());
        const Shot shot = Photograph(*window->Scena);
        const int height = window->Scena->View()->viewport()->height();
        ASSERT_GE(shot.markTop, 0) << "no mark on screen";
        // The mark's first row must lie in the upper third of the viewport, for example above row
        // 40 in a viewport 120 pixels high.
        EXPECT_LT(shot.markTop, height / 3);
        // The selection stays hidden without the focus; the mark is what shows.
        EXPECT_EQ(shot.selectionPixels, 0);
        const QRect picture = PictureAfter(*window->Scena, window->Scena->FoundStart());
        ASSERT_TRUE(picture.isValid());
        const QTextBlock paragraph = window->Scena->Document()->findBlock(window->Scena->FoundStart());
        const int paragraphTop = static_cast<int>(
            window->Scena->Document()->documentLayout()->blockBoundingRect(paragraph).top()
            - window->Scena->View()->verticalScrollBar()->value());
        EXPECT_GE(paragraphTop, 0);
        // If the span from the paragraph's top to the picture's bottom fits in the viewport, the
        // whole formula must be in view; otherwise it must at least begin above the bottom.
        if (picture.bottom() - paragraphTop <= height) {
            formulaFitted = true;
            EXPECT_LE(picture.bottom(), height) << "paragraph and formula fit, yet the formula is cut";
        } else {
            EXPECT_LT(picture.top(), height) << "the formula does not even begin in view";
        }
        int ink = 0;
        // Counts dark pixels (grey below 128) in the picture's rows, kept within the image; more
        // than 20 shows that something is drawn there.
        for (int y = std::max(picture.top(), 0); y < std::min(picture.bottom(), shot.image.height()); ++y) {
            for (int x = 0; x < shot.image.width(); ++x) {
                ink += qGray(shot.image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20) << "the formula is not drawn";
        // Once the viewer has the focus, the selection shows.
        window->Scena->View()->setFocus();
        EXPECT_GT(Photograph(*window->Scena).selectionPixels, 0);
        // The focus goes back to the edit for the next way.
        Edit()->setFocus();
    }
    EXPECT_TRUE(formulaFitted) << "no query here had a formula that fits beside its paragraph";
    // A click in the viewer takes the mark away.
    QTest::mouseClick(window->Scena->View()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(window->Scena->FoundLength(), 0);
    EXPECT_LT(Photograph(*window->Scena).markTop, 0);
}

TEST_F(Finder, AnotherDocumentTakesTheMarkAway)
{
    OpenAndType(QStringLiteral("prawo Ohma"));
    Key(Qt::Key_Return);
    ASSERT_GT(window->Scena->FoundLength(), 0);
    // Help loads another document into the viewer.
    window->HelpClick(window->Button(WindowButton::Help));
    EXPECT_EQ(window->Scena->FoundLength(), 0);
    EXPECT_LT(Photograph(*window->Scena).markTop, 0);
}

}  // namespace

namespace {

TEST_F(Finder, AFailureInAnIndexingStepEndsInTheErrorBoxAndStopsTheSteps)
{
    // Out of memory while a topic is indexed: the step runs under the application's
    // guard, so the program reports it instead of ending, and the steps stop there.
    bool failed = false;
    // Throws bad_alloc on the first call only: exchange sets failed and returns its old value,
    // false only once.
    finder().Indexer().OnGrown = [&failed] {
        if (!std::exchange(failed, true)) {
            throw std::bad_alloc();
        }
    };
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !TestApplication().boxes.isEmpty(); }));
    // Topics indexed when the step failed; further turns of the event loop must not add to this.
    const int indexed = finder().Indexer().Index().TopicCount();
    // A step is due at every turn of the event loop while the steps run.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(TestApplication().boxes.size(), 1);
    EXPECT_EQ(finder().Indexer().Index().TopicCount(), indexed);
    EXPECT_FALSE(finder().Indexer().IsComplete());
    TestApplication().boxes.clear();
    // Cleared so that the hook does not outlive failed, a local of this test that it holds by
    // reference.
    finder().Indexer().OnGrown = nullptr;
}

}  // namespace

namespace {

TEST_F(Finder, EveryFormulaFoundByItsNameOrCaptionShowsWholeWhereItFits)
{
    // With the panel open the viewer is short; a formula found by its name or caption
    // stands in view with the found paragraph above it whenever the two fit together.
    Key(Qt::Key_F, Qt::ControlModifier);
    finder().Indexer().Finish();
    const HitIndex& index = finder().Indexer().Index();
    int fitted = 0;
    for (int t = 0; t < index.TopicCount(); ++t) {
        // Loads topic t into the viewer as a found topic.
        window->ShowFoundTopic(t);
        const QTextDocument& document = *window->Scena->Document();
        for (int p = 0; p < index.ParagraphCount(t); ++p) {
            const QStringView text = index.ParagraphText(t, p);
            // Skips paragraph 0, empty paragraphs and those holding a picture, leaving the text
            // paragraphs to check.
            if (p == 0 || text.isEmpty() || text.contains(QChar::ObjectReplacementCharacter)) {
                continue;
            }
            // Selecting the whole paragraph as a found hit makes the window scroll as it does for
            // a search hit.
            const int start = PositionInDocument(document, p, 0);
            window->SelectFound(start, static_cast<int>(index.ParagraphText(t, p).size()));
            // The entry's first formula: the first picture before the empty paragraph
            // that ends the entry.
            QRect picture;
            // length() counts the block separator, so an empty block has length 1 and the walk
            // stops there.
            for (QTextBlock block = document.findBlock(start); block.isValid() && block.length() > 1;
                 block = block.next()) {
                if (block.text().contains(QChar::ObjectReplacementCharacter)) {
                    picture = document.documentLayout()->blockBoundingRect(block).toAlignedRect().translated(
                        0, -window->Scena->View()->verticalScrollBar()->value());
                    break;
                }
            }
            const int height = window->Scena->View()->viewport()->height();
            const QTextBlock found = document.findBlock(start);
            const int nameTop = static_cast<int>(document.documentLayout()->blockBoundingRect(found).top()
                                                 - window->Scena->View()->verticalScrollBar()->value());
            // Only entries whose name and formula fit in the viewport together are checked.
            if (!picture.isValid() || picture.bottom() - nameTop > height) {
                continue;
            }
            ++fitted;
            EXPECT_GE(nameTop, 0) << index.ParagraphText(t, p).toString().toStdString();
            EXPECT_LE(picture.bottom(), height) << index.ParagraphText(t, p).toString().toStdString();
        }
    }
    // More than ten such entries must have been checked, so the test cannot pass on a handful.
    EXPECT_GT(fitted, 10);
}

}  // namespace
