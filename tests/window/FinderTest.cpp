// The finder through the real window: the hit list as the user types, Return, F3 and
// Shift+F3 across topics, the mark and the scrolling seen on the viewer's pixels.
// What a query should find is worked out here from the viewer's own documents, apart
// from the finder's index, so that the rows hold whatever the documents say.
#include "MainWindowFixture.h"

#include "window/FormulaFinder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <map>

namespace {

// One character of typed or written text as a reader compares them: lower case, and
// its letter without the diacritic.
QChar PlainLetter(QChar c)
{
    if (c == QChar::LineSeparator || c == QChar::Nbsp) {
        return u' ';
    }
    const QChar lower = c.toLower();
    if (lower == u'ł') {
        return u'l';
    }
    return QString(lower).normalized(QString::NormalizationForm_D).at(0);
}

bool SameLetter(QChar written, QChar typed)
{
    const QChar plainTyped = PlainLetter(typed);
    if (PlainLetter(written) != plainTyped) {
        return false;
    }
    // A letter typed with its diacritic stands only for itself.
    return typed.toLower() == plainTyped || written.toLower() == typed.toLower();
}

struct Occurrence {
    int topic;
    int paragraph;
    friend auto operator<=>(const Occurrence&, const Occurrence&) = default;
};

// Each topic's paragraphs as the viewer shows them, pictures left out.
const std::vector<QStringList>& TopicParagraphs(TMenuGL& window)
{
    static std::vector<QStringList> topics;
    if (topics.empty()) {
        for (int i = 0; i < window.Dane->StoredItems()->Count(); ++i) {
            window.Scena->Lines().Clear();
            window.Scena->Lines().LoadFromStream(window.Dane->ItemAt(i)->OpenContent());
            QStringList paragraphs;
            for (QTextBlock block = window.Scena->Document()->begin(); block.isValid(); block = block.next()) {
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
            for (qsizetype at = 0; !query.isEmpty() && at + query.size() <= text.size(); ++at) {
                bool same = true;
                for (qsizetype i = 0; same && i < query.size(); ++i) {
                    same = SameLetter(text[at + i], query[i]);
                }
                if (same) {
                    found.push_back({t, p});
                }
            }
        }
    }
    return found;
}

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
    FormulaFinder& finder() const { return *window->Finder; }
    QLineEdit* Edit() const { return window->EdSzukaj->LineEdit(); }

    // Typed key by key, as a student types, Polish letters included.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    void OpenAndType(const QString& query)
    {
        Key(Qt::Key_F, Qt::ControlModifier);
        finder().Indexer().Finish();
        Type(query);
    }

    std::vector<Occurrence> ListedRows() const
    {
        std::vector<Occurrence> rows;
        for (int row = 0; row < finder().List()->count(); ++row) {
            const HitPlace place = finder().List()->HitOfRow(row).place;
            rows.push_back({place.topic, place.paragraph});
        }
        return rows;
    }

    // The topic shown, the paragraph the selection is in, and that the selection and
    // the mark cover exactly an occurrence of the query.
    void ExpectShown(const Occurrence& expected, const QString& query, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(window->Tytul->Caption(), window->Menu->Items()->Item(expected.topic)->Caption());
        EXPECT_TRUE(window->Menu->Items()->Item(expected.topic)->Selected());
        const int start = window->Scena->SelStart();
        EXPECT_EQ(window->Scena->Document()->findBlock(start).blockNumber(), expected.paragraph);
        const QString selected = window->Scena->Text().mid(start, window->Scena->SelLength());
        EXPECT_EQ(Plain(selected), Plain(query));
        EXPECT_EQ(window->Scena->FoundStart(), start);
        EXPECT_EQ(window->Scena->FoundLength(), window->Scena->SelLength());
    }

    QString Counter() const { return finder().Counter()->isVisible() ? finder().Counter()->text() : QString(); }
};

struct QueryRow {
    const char* name;
    const char16_t* query;
    // Topics a student expects among the hits; the documents decide the rest.
    std::vector<const char16_t*> among;
};

void PrintTo(const QueryRow& row, std::ostream* out)
{
    *out << row.name;
}

class FinderQueries : public Finder, public testing::WithParamInterface<QueryRow> {};

TEST_P(FinderQueries, ListsEveryParagraphThenReturnAndF3WalkTheOccurrences)
{
    const QString query = QString::fromUtf16(GetParam().query);
    const std::vector<Occurrence> occurrences = Occurrences(*window, query);
    OpenAndType(query);
    ASSERT_EQ(Edit()->text(), query);
    ASSERT_EQ(Edit(), QApplication::focusWidget());

    if (occurrences.empty()) {
        EXPECT_FALSE(finder().List()->isVisible());
        EXPECT_EQ(window->EdSzukaj->Warning(), QStringLiteral("Nie znaleziono"));
        EXPECT_EQ(Edit()->toolTip(), QStringLiteral("Nie znaleziono"));
        EXPECT_NE(Edit()->palette().color(QPalette::Base), QColor(Qt::white));
        Key(Qt::Key_Return);
        Key(Qt::Key_F3);
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
        EXPECT_EQ(window->Scena->SelLength(), 0);
        Edit()->selectAll();
        Type(QStringLiteral("sila"));
        EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
        EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(Qt::white));
        return;
    }

    EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
    ASSERT_TRUE(finder().List()->isVisible());
    EXPECT_EQ(ListedRows(), Paragraphs(occurrences));
    EXPECT_EQ(finder().List()->currentRow(), -1);
    QStringList topics;
    for (const Occurrence& o : occurrences) {
        topics << window->Menu->Items()->Item(o.topic)->Caption();
    }
    for (const char16_t* topic : GetParam().among) {
        EXPECT_TRUE(topics.contains(QString::fromUtf16(topic))) << QString::fromUtf16(topic).toStdString();
    }

    const auto n = occurrences.size();
    Key(Qt::Key_Return);
    ExpectShown(occurrences[0], query, "after Return");
    EXPECT_FALSE(finder().List()->isVisible());
    EXPECT_EQ(Counter(), QStringLiteral("1 z %1").arg(n));
    EXPECT_EQ(Edit(), QApplication::focusWidget());
    Key(Qt::Key_F3);
    Key(Qt::Key_F3);
    ExpectShown(occurrences[2 % n], query, "after F3 twice");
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
                    QueryRow{"SourceWithoutDiacritics", u"zrodlo", {}},
                    QueryRow{"TypedDiacriticIsKept", u"siła elektromotoryczna", {u"Prąd stały"}},
                    QueryRow{"Miss", u"nie ma takiego wzoru", {}}),
    [](const testing::TestParamInfo<QueryRow>& row) { return std::string(row.param.name); });

TEST_F(Finder, TheIndexHoldsTheViewersOwnParagraphs)
{
    // Hits are placed in the viewer by paragraph number and offset; that only works
    // while the index reads each document into the same paragraphs as the viewer.
    finder().Indexer().Finish();
    const std::vector<QStringList>& topics = TopicParagraphs(*window);
    const HitIndex& index = finder().Indexer().Index();
    ASSERT_EQ(index.TopicCount(), static_cast<int>(topics.size()));
    for (int t = 0; t < index.TopicCount(); ++t) {
        for (int p = 0; p < topics[t].size(); ++p) {
            ASSERT_EQ(index.ParagraphText(t, p), topics[t][p]) << t << ' ' << p;
        }
        EXPECT_TRUE(index.ParagraphText(t, static_cast<int>(topics[t].size())).isEmpty());
    }
}

TEST_F(Finder, WalksEveryOccurrenceAndWrapsAtBothEnds)
{
    const QString query = QStringLiteral("prawo ohma");
    const std::vector<Occurrence> occurrences = Occurrences(*window, query);
    ASSERT_GE(occurrences.size(), 2U);
    OpenAndType(query);
    Key(Qt::Key_F3, Qt::ShiftModifier);
    ExpectShown(occurrences.back(), query, "Shift+F3 from the start");
    Key(Qt::Key_F3);
    ExpectShown(occurrences.front(), query, "F3 after the last");
    for (std::size_t i = 1; i <= occurrences.size(); ++i) {
        Key(Qt::Key_F3);
        ExpectShown(occurrences[i % occurrences.size()], query, "F3 number " + std::to_string(i));
    }
    Key(Qt::Key_F3, Qt::ShiftModifier);
    ExpectShown(occurrences.back(), query, "Shift+F3 before the first");
}

TEST_F(Finder, DownAndReturnPickTheChosenRowAndAClickPicksOne)
{
    const QString query = QStringLiteral("sila");
    const std::vector<Occurrence> rows = Paragraphs(Occurrences(*window, query));
    ASSERT_GE(rows.size(), 3U);
    OpenAndType(query);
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
    EXPECT_EQ(window->Scena->View()->textCursor().selectionStart(), window->Scena->FoundStart());

    Edit()->setFocus();
    Key(Qt::Key_Backspace);
    Type(query.right(1));
    ASSERT_TRUE(finder().List()->isVisible());
    HitList* list = finder().List();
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
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("sila"));
    EXPECT_TRUE(finder().List()->isVisible());
    EXPECT_TRUE(window->PkSzukajWzoru->Widget()->toolTip().contains(u"Shift+F3"));
}

TEST_F(Finder, TypingWhileTheIndexIsBuiltListsEveryHitOnceItIsDone)
{
    // Found only in the last topic, which the index reaches last.
    const QString query = QStringLiteral("ciepło właściwe");
    const std::vector<Occurrence> occurrences = Occurrences(*window, query);
    ASSERT_FALSE(occurrences.empty());
    Key(Qt::Key_F, Qt::ControlModifier);
    for (const QChar c : query) {
        Type(QString(c));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Edit()->text(), query);
    ASSERT_FALSE(finder().Indexer().IsComplete());
    // Not found yet is no miss: the topics still to come may hold it.
    EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
    EXPECT_FALSE(finder().List()->isVisible());
    while (!finder().Indexer().IsComplete()) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(finder().List()->isVisible());
    EXPECT_EQ(ListedRows(), Paragraphs(occurrences));
    EXPECT_TRUE(window->EdSzukaj->Warning().isEmpty());
}

TEST_F(Finder, AHitInTheSelectedTopicAfterHelpNamesTheTopic)
{
    window->HelpClick(window->HelpButton);
    OpenAndType(QStringLiteral("Prawo Coulomba"));
    Key(Qt::Key_Return);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));
    // Picking the list's topic again after help still does nothing: it was not picked.
    window->HelpClick(window->HelpButton);
    PickTopic(0);
    PickTopic(0);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
}

// Mark pixels by the row they lie on, and whether any selection colour shows.
struct Shot {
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
    const QColor highlight = viewer.View()->palette().color(QPalette::Inactive, QPalette::Highlight);
    for (int y = 0; y < shot.image.height(); ++y) {
        for (int x = 0; x < shot.image.width(); ++x) {
            const QColor pixel = shot.image.pixelColor(x, y);
            if (pixel == mark) {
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
        PickTopic(16);
        if (way.button) {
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
        if (picture.bottom() - paragraphTop <= height) {
            formulaFitted = true;
            EXPECT_LE(picture.bottom(), height) << "paragraph and formula fit, yet the formula is cut";
        } else {
            EXPECT_LT(picture.top(), height) << "the formula does not even begin in view";
        }
        int ink = 0;
        for (int y = std::max(picture.top(), 0); y < std::min(picture.bottom(), shot.image.height()); ++y) {
            for (int x = 0; x < shot.image.width(); ++x) {
                ink += qGray(shot.image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20) << "the formula is not drawn";
        window->Scena->View()->setFocus();
        EXPECT_GT(Photograph(*window->Scena).selectionPixels, 0);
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
    window->HelpClick(window->HelpButton);
    EXPECT_EQ(window->Scena->FoundLength(), 0);
    EXPECT_LT(Photograph(*window->Scena).markTop, 0);
}

}  // namespace
