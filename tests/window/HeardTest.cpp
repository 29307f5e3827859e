// What a screen reader is told through the window's accessibility: the viewer named
// after the topic it shows, the topic list's selected topic when the list has no
// current item, the hit count said as a notice, the chosen row of the hit list, and
// a focus that is reported before the caret moves in the control it goes to.
#include "MainWindowFixture.h"

#include "window/AccessibleNames.h"
#include "window/FormulaFinder.h"
#include "window/SpokenNotice.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>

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

// What a control was like when it took the focus. Readers take a caret moved in a
// control not yet reported focused for the focus itself, and then do not name the
// control: the caret must not move in it before its focus is reported, which Qt does
// once the control's focus-in has been handled.
class FocusWatch : public QObject {
public:
    explicit FocusWatch(QWidget* watched) { watched->installEventFilter(this); }

    bool taken = false;
    Qt::FocusReason reason = Qt::OtherFocusReason;
    bool selectedBefore = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !taken) {
            taken = true;
            reason = static_cast<QFocusEvent*>(event)->reason();
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                selectedBefore = edit->hasSelectedText();
            } else if (auto* view = qobject_cast<QTextEdit*>(watched)) {
                selectedBefore = view->textCursor().hasSelection();
            }
        }
        return false;
    }
};

class Heard : public ActiveMainWindow {
protected:
    QLineEdit* Edit() const { return window->EdSzukaj->LineEdit(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QString ViewerName() const
    {
        return QAccessible::queryAccessibleInterface(window->Scena->View())->text(QAccessible::Name);
    }
    QString ListDescription() const
    {
        return QAccessible::queryAccessibleInterface(window->Menu->ListWidget())->text(QAccessible::Description);
    }
    // What the notice said last, while it shows (a reader speaks it as it shows).
    QString Said() const
    {
        auto* notice = window->Widget()->findChild<SpokenNotice*>();
        if (notice == nullptr || !notice->isVisible()) {
            return {};
        }
        return QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name);
    }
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
    window->Menu->ListWidget()->setFocus();
    Key(Qt::Key_F1);
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: O programie"));
    EXPECT_EQ(Said(), QStringLiteral("O programie")) << "the list keeps the focus: the help is said";
}

TEST_F(Heard, TheSearchIsSaidAndAPickLandsInTheViewerWithItsFocusReportedFirst)
{
    FocusWatch editFocus(Edit());
    Edit()->setText(QStringLiteral("stare"));
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(Edit(), QApplication::focusWidget());
    ASSERT_TRUE(editFocus.taken);
    // Qt selects the text of an edit that takes the focus by Tab or by a shortcut
    // while taking it, ahead of the focus report.
    EXPECT_FALSE(editFocus.selectedBefore);
    EXPECT_NE(editFocus.reason, Qt::ShortcutFocusReason);
    EXPECT_NE(editFocus.reason, Qt::TabFocusReason);
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("stare")) << "Ctrl+F still selects the old query";

    window->Finder().Indexer().Finish();
    Type(QStringLiteral("sila"));
    HitList* list = window->Finder().List();
    ASSERT_TRUE(list->isVisible());
    const QString count = Said();
    EXPECT_TRUE(count.endsWith(QStringLiteral(" trafień")) || count.endsWith(QStringLiteral(" trafienia")))
        << count.toStdString();
    EXPECT_EQ(Edit()->accessibleDescription(), count);
    auto* notice = window->Widget()->findChild<SpokenNotice*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);

    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    const QString row = list->item(1)->data(Qt::AccessibleTextRole).toString();
    const HitPlace place = list->HitOfRow(1).place;
    const QString topic = window->Menu->Items()->Item(place.topic)->Caption();
    EXPECT_TRUE(row.endsWith(QStringLiteral(", ") + topic)) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("sił"), Qt::CaseInsensitive)) << row.toStdString();
    EXPECT_EQ(Edit()->accessibleDescription(), row);

    FocusWatch viewerFocus(window->Scena->View());
    Key(Qt::Key_Return);
    EXPECT_EQ(window->Scena->View(), QApplication::focusWidget());
    ASSERT_TRUE(viewerFocus.taken);
    EXPECT_FALSE(viewerFocus.selectedBefore) << "the hit was selected before the focus came";
    EXPECT_EQ(window->Scena->View()->textCursor().selectionStart(), window->Scena->FoundStart());
    EXPECT_EQ(ViewerName(), QStringLiteral("Treść: ") + topic);
    const QRegularExpression where(QStringLiteral("^[1-9][0-9]* z %1, %2$").arg(count.section(u' ', 0, 0), topic));
    EXPECT_TRUE(where.match(Said()).hasMatch()) << Said().toStdString();

    // A query without hits says so (words of its own, since real words give partial hits).
    Edit()->setFocus();
    Edit()->selectAll();
    Type(QStringLiteral("xyzzy qqqqq"));
    EXPECT_EQ(Said(), QStringLiteral("Nie znaleziono"));
}

}  // namespace
