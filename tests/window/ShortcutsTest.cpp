#include "MainWindowFixture.h"
#include "PrintJobs.h"

#include "window/Shortcuts.h"

namespace {

// What a command leaves behind: what the user sees of the window, and the print jobs
// it sent (printing to the PDF queue changes nothing in the window).
struct Outcome {
    QString caption;
    QString shown;
    bool visible;
    QStringList boxes;
    int printJobs;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "{caption \"" << o.caption.toStdString() << "\", first line \"" << o.shown.toStdString()
        << "\", visible " << o.visible << ", boxes \"" << o.boxes.join(u'|').toStdString() << "\", print jobs "
        << o.printJobs << "}";
}

class Keys : public ActiveMainWindow {
protected:
    Outcome Now()
    {
        Outcome now{window->Tytul->Caption(), Shown(), window->Widget()->isVisible(), TestApplication().boxes,
                    PrintJobsSentHere() - jobsAtReset};
        TestApplication().boxes.clear();
        return now;
    }

    // Brings the window back to the first topic, shown and visible.
    void Reset()
    {
        window->Widget()->show();
        Activate();
        if (HasFatalFailure()) {
            return;
        }
        window->MenuChange(window->Menu, window->Menu->Items()->Item(0), ControlTypes::ctState);
        TestApplication().boxes.clear();
        jobsAtReset = PrintJobsSentHere();
    }

    int jobsAtReset = 0;
};

TEST_F(Keys, EachButtonsKeyDoesWhatAClickOnTheButtonDoes)
{
    struct Case {
        WindowButton button;
        QKeySequence keys;
    };
    const Case cases[] = {{WindowButton::Help, QKeySequence(Qt::Key_F1)},
                          {WindowButton::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
                          {WindowButton::Close, QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        Reset();
        const Outcome before = Now();
        QTest::mouseClick(window->Button(c.button)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
        const Outcome clicked = Now();
        EXPECT_NE(clicked, before) << "the button's command shows";
        Reset();
        QTest::keySequence(window->Scena->Widget(), c.keys);
        EXPECT_EQ(Now(), clicked);
    }
}

// A held key repeats its press: the window system sends the same key again, marked
// as a repeat, some twenty times a second.
void HoldKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats)
{
    for (int i = 0; i <= repeats; ++i) {
        qt_sendShortcutOverrideEvent(widget, 0, key, modifiers, QString(), i > 0);
    }
}

TEST_F(Keys, AHeldButtonsKeyRunsItsCommandOnce)
{
    Reset();
    const Outcome before = Now();
    QTest::mouseClick(window->Button(WindowButton::Print)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    const Outcome clicked = Now();
    ASSERT_NE(clicked, before) << "printing shows, as a job or as a box";
    Reset();
    HoldKey(window->Scena->Widget(), Qt::Key_P, Qt::ControlModifier, 20);
    EXPECT_EQ(Now(), clicked);
}

TEST_F(Keys, HelpShowsFromWhereverTheFocusIs)
{
    for (QWidget* focus : {window->Scena->Widget(), window->Menu->Widget()}) {
        Reset();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("O programie"));
    }
}

TEST(ShortcutTable, NamesEachButtonsKeysAsTheUserTypesThem)
{
    EXPECT_EQ(ShortcutKeysFor(WindowButton::Help), QStringLiteral("F1"));
    EXPECT_EQ(ShortcutKeysFor(WindowButton::Print), QStringLiteral("Ctrl+P"));
    EXPECT_EQ(ShortcutKeysFor(WindowButton::Close), QStringLiteral("Ctrl+Q"));
}

// Two keys alike that can act at once are ambiguous, and Qt then runs neither: a
// window-wide key acts wherever the focus is.
TEST(ShortcutTable, HasNoKeyThatCouldActTwice)
{
    const auto table = MainWindowShortcuts();
    for (size_t i = 0; i < table.size(); ++i) {
        for (size_t j = i + 1; j < table.size(); ++j) {
            const bool overlap = table[i].scope == table[j].scope || table[i].scope == ShortcutScope::Window ||
                                 table[j].scope == ShortcutScope::Window;
            EXPECT_FALSE(table[i].keys == table[j].keys && overlap) << table[i].keys.toString().toStdString();
        }
    }
}

}  // namespace
