// What a screen reader learns of the controls that draw themselves: asked through
// Qt's accessibility interfaces, as the platform's bridge asks. That a changed
// caption is announced shows only on a real bus (tests/window/accessibility.py).
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace {

// Asks Qt for the interface that a platform bridge would get for the control's widget. Some tests
// below dereference it at once and so take a non-null result for granted.
QAccessibleInterface* Described(TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Widget());
}

// Each test gets a fresh 300 by 200 form that is shown before any control is made, so controls
// join a visible window.
class Accessibility : public testing::Test {
protected:
    Accessibility()
    {
        form.SetBounds(0, 0, 300, 200);
        form.Show();
    }

    // Creates a control owned by the form and also parented to it. The owner releases it along
    // with the form, and the parent puts its widget inside the form's widget.
    template <typename Control>
    Control* Make()
    {
        auto* control = new Control(&form);
        control->SetParent(&form);
        return control;
    }

    TForm form;
};

TEST_F(Accessibility, ALabelReadsAsItsCaptionWithoutTheMarkOfItsUnderlinedLetter)
{
    struct Case {
        const char16_t* caption;
        const char16_t* read;
    };
    // In each case a single ampersand marks the underlined letter and is dropped. A doubled one
    // stands for a literal ampersand and is read as one. A caption without marks reads unchanged.
    for (const Case& c : {Case{u"Nazwa wzoru:", u"Nazwa wzoru:"}, Case{u"&Szukaj", u"Szukaj"},
                          Case{u"Prąd && napięcie", u"Prąd & napięcie"}}) {
        auto* label = Make<TLabel>();
        label->SetCaption(QString::fromUtf16(c.caption));
        QAccessibleInterface* described = Described(label);
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->role(), QAccessible::StaticText);
        EXPECT_EQ(described->text(QAccessible::Name), QString::fromUtf16(c.read));
    }
}

TEST_F(Accessibility, ALabelNamesTheControlItStandsFor)
{
    auto* label = Make<TLabel>();
    auto* edit = Make<TEdit>();
    label->SetCaption(u"Nazwa &wzoru:"_qs);
    label->SetFocusControl(edit);
    // The edit has no caption of its own, so its accessible name comes from the label that focuses
    // it, without the underline mark.
    EXPECT_EQ(Described(edit)->text(QAccessible::Name), u"Nazwa wzoru:"_qs);
    // The relation also runs the other way: the label reports exactly one control it labels, and
    // that control is the edit.
    const auto labelled = Described(label)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled[0].first->object(), edit->Widget());
    label->SetCaption(u"Wzór:"_qs);
    EXPECT_EQ(Described(edit)->text(QAccessible::Name), u"Wzór:"_qs) << "the name follows the caption";
}

TEST_F(Accessibility, AHeadingAndItsGroup)
{
    auto* panel = Make<TPanel>();
    auto* label = Make<TLabel>();
    // Reparenting after Make moves the label from the form into the panel, so the panel is the
    // group that holds the heading.
    label->SetParent(panel);
    label->SetHeading(true);
    EXPECT_EQ(Described(label)->role(), QAccessible::Heading);
    EXPECT_EQ(Described(panel)->role(), QAccessible::Grouping);
}

TEST_F(Accessibility, APictureWithAClickIsAPushButtonNamedByItsHintThatPressesAsAClick)
{
    auto* button = Make<TImage>();
    button->SetHint(u"Pomoc"_qs);
    button->SetHintKeys(u"F1"_qs);
    int clicks = 0;
    button->OnClick = [&](TPersistent*) { ++clicks; };
    QAccessibleInterface* described = Described(button);
    EXPECT_EQ(described->role(), QAccessible::Button);
    EXPECT_EQ(described->text(QAccessible::Name), u"Pomoc"_qs);
    EXPECT_FALSE(described->state().focusable) << "the keys reach it, not Tab";
    QAccessibleActionInterface* actions = described->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Only the press action is offered, and its key binding is the hint keys, so a reader can
    // announce them alongside the name.
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{u"F1"_qs});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    // Without an OnClick the same control type reads as a plain graphic and offers no action.
    auto* picture = Make<TImage>();
    EXPECT_EQ(Described(picture)->role(), QAccessible::Graphic);
    EXPECT_TRUE(Described(picture)->actionInterface()->actionNames().isEmpty()) << "nothing to press";
}

TEST_F(Accessibility, APressThatFailsEndsInTheErrorBoxAsAClickDoes)
{
    auto* button = Make<TImage>();
    // The handler throws a standard exception, not the platform's Exception. The press still goes
    // through the same handling as a click, so one box is recorded and nothing escapes doAction.
    button->OnClick = [](TPersistent*) { throw std::runtime_error("no printer"); };
    Described(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(TestApplication().boxes.size(), 1);
    // The boxes are kept in the shared test application, so they are cleared to let later tests
    // start from none.
    TestApplication().boxes.clear();
}

// No fixture is used here, and the form is never shown. Hints are switched on for the form so that
// the tooltip is built.
TEST(HintKeys, StandOnTheTooltipsSecondLineAndLeaveTheHintAsItIs)
{
    TForm form;
    form.SetShowHint(true);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetHint(u"Drukuj"_qs);
    image->SetHintKeys(u"Ctrl+P"_qs);
    EXPECT_EQ(image->Hint(), u"Drukuj"_qs);
    // The hint itself stays untouched. Only the widget's tooltip gets the keys, as a second line
    // after a newline.
    EXPECT_EQ(image->Widget()->toolTip(), u"Drukuj\nCtrl+P"_qs);
    image->SetHint(QString());
    EXPECT_EQ(image->Widget()->toolTip(), QString()) << "no keys without a hint to go with";
}

}  // namespace
