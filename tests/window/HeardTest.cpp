// What a screen reader is told through the window's accessibility: the viewer named
// after the topic it shows, the topic list's selected topic when the list has no
// current item, and the search edit's description carrying the hit count and the
// chosen row of the hit list (readers speak a focused control's description change).
#include "MainWindowFixture.h"

#include "window/AccessibleNames.h"
#include "window/FormulaFinder.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <ostream>

namespace {

struct CountRow {
    const char* name;
    int current;
    int total;
    const char16_t* topic;
    const char16_t* heard;
};

void PrintTo(const CountRow& row, std::ostream* out)
{
    *out << row.name;
}

class HitCountWords : public testing::TestWithParam<CountRow> {};

TEST_P(HitCountWords, SayTheCountInPolish)
{
    const CountRow& row = GetParam();
    EXPECT_EQ(SpokenHitCount(row.current, row.total, QString::fromUtf16(row.topic)), QString::fromUtf16(row.heard));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, HitCountWords,
    testing::Values(CountRow{"One", 0, 1, u"", u"1 trafienie"}, CountRow{"Two", 0, 2, u"", u"2 trafienia"},
                    CountRow{"Four", 0, 4, u"", u"4 trafienia"}, CountRow{"Five", 0, 5, u"", u"5 trafień"},
                    CountRow{"Twelve", 0, 12, u"", u"12 trafień"}, CountRow{"TwentyTwo", 0, 22, u"", u"22 trafienia"},
                    CountRow{"HundredThirteen", 0, 113, u"", u"113 trafień"},
                    CountRow{"OnAHitWithItsTopic", 3, 12, u"Elektrostatyka", u"3 z 12, Elektrostatyka"}),
    [](const testing::TestParamInfo<CountRow>& row) { return std::string(row.param.name); });

struct RowCase {
    const char* name;
    const char16_t* excerpt;
    const char16_t* match;
    const char16_t* heard;
};

void PrintTo(const RowCase& row, std::ostream* out)
{
    *out << row.name;
}

class HitRowWords : public testing::TestWithParam<RowCase> {};

TEST_P(HitRowWords, AreAFewWordsAroundTheMatchAndTheTopic)
{
    const QString excerpt = QString::fromUtf16(GetParam().excerpt);
    const QString match = QString::fromUtf16(GetParam().match);
    const auto at = static_cast<int>(excerpt.indexOf(match));
    ASSERT_GE(at, 0);
    EXPECT_EQ(SpokenHitRow(excerpt, at, static_cast<int>(match.size()), QStringLiteral("Sprężystość")),
              QString::fromUtf16(GetParam().heard));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HitRowWords,
    testing::Values(
        RowCase{"CutOnBothSides", u"…prawo Hooke'a: siła sprężystości jest wprost proporcjonalna do wydłużenia",
                u"siła sprężystości", u"… prawo Hooke'a: siła sprężystości jest wprost proporcjonalna …, Sprężystość"},
        RowCase{"AtTheStart", u"Siła sprężystości", u"Siła", u"Siła sprężystości, Sprężystość"},
        RowCase{"InsideAWord", u"Współczynnik sprężystości k", u"prężyst", u"Współczynnik sprężystości k, Sprężystość"},
        RowCase{"ManyWordsBefore", u"a b c d siła", u"siła", u"… c d siła, Sprężystość"}),
    [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

// Every description change of the search edit the bridge passes on to readers.
std::vector<QString>* descriptionsSaid = nullptr;
QObject* describedEdit = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

void RecordDescriptions(QAccessibleEvent* event)
{
    if (descriptionsSaid != nullptr && event->type() == QAccessible::DescriptionChanged
        && event->object() == describedEdit) {
        descriptionsSaid->push_back(static_cast<QWidget*>(event->object())->accessibleDescription());
    }
    if (previousHandler != nullptr) {
        previousHandler(event);
    }
}

class Heard : public ActiveMainWindow {
protected:
    void SetUp() override
    {
        ActiveMainWindow::SetUp();
        descriptionsSaid = &said;
        describedEdit = Edit();
        // Events reach the handler only while accessibility is on.
        QAccessible::setActive(true);
        previousHandler = QAccessible::installUpdateHandler(RecordDescriptions);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(previousHandler);
        descriptionsSaid = nullptr;
        describedEdit = nullptr;
        ActiveMainWindow::TearDown();
    }

    QLineEdit* Edit() const { return window->EdSzukaj->LineEdit(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    QString ViewerName() const
    {
        return QAccessible::queryAccessibleInterface(window->Scena->View())->text(QAccessible::Name);
    }
    QString ListDescription() const
    {
        return QAccessible::queryAccessibleInterface(window->Menu->ListWidget())->text(QAccessible::Description);
    }

    std::vector<QString> said;
};

TEST_F(Heard, TheViewerIsNamedAfterWhatItShowsAndTheListAfterItsSelectedTopic)
{
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: Elektrostatyka"));
    // Item 0 is selected without being current: a reader coming to the list hears it.
    EXPECT_EQ(ListDescription(), QStringLiteral("Elektrostatyka"));
    PickTopic(1);
    const QString second = window->Menu->Items()->Item(1)->Caption();
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: ") + second);
    EXPECT_EQ(ListDescription(), QString()) << "the current item speaks for itself";
    Key(Qt::Key_F1);
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: O programie"));
}

TEST_F(Heard, TheSearchEditSaysTheCountAndTheChosenRowAndAPickLandsInTheViewer)
{
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(Edit(), QApplication::focusWidget());
    window->Finder->Indexer().Finish();
    for (const QChar c : QStringLiteral("sila")) {
        QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    HitList* list = window->Finder->List();
    ASSERT_TRUE(list->isVisible());
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.back().endsWith(QStringLiteral(" trafień")) || said.back().endsWith(QStringLiteral(" trafienia")))
        << said.back().toStdString();

    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    const QString row = list->item(1)->data(Qt::AccessibleTextRole).toString();
    const HitPlace place = list->HitOfRow(1).place;
    const QString topic = window->Menu->Items()->Item(place.topic)->Caption();
    EXPECT_TRUE(row.endsWith(QStringLiteral(", ") + topic)) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("sił"), Qt::CaseInsensitive)) << row.toStdString();
    EXPECT_EQ(said.back(), row) << "the chosen row is said";
    EXPECT_EQ(Edit()->accessibleDescription(), row);

    Key(Qt::Key_Return);
    EXPECT_EQ(window->Scena->View(), QApplication::focusWidget());
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: ") + topic);
    EXPECT_TRUE(said.back().endsWith(QStringLiteral(", ") + topic)) << said.back().toStdString();

    // A query without hits says so.
    Edit()->setFocus();
    Edit()->selectAll();
    for (const QChar c : QStringLiteral("nie ma takiego wzoru")) {
        QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    EXPECT_EQ(said.back(), QStringLiteral("Nie znaleziono"));
}

}  // namespace
