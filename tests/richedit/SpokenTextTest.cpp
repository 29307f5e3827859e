// The viewer as a screen reader reads it: pictures as their alternative text, with
// offsets that map to document positions both ways, through Qt's accessibility
// interfaces as the platform's bridge asks for them.
#include "RtfFixtures.h"

#include "platform/core/MemoryStream.h"
#include "platform/richedit/RxRichEdit.h"
#include "platform/richedit/SpokenText.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

QByteArray PictureWithAltText(const QByteArray& escapedAlt)
{
    return "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv " + escapedAlt +
           "}}}\\wmetafile8\\picwgoal1500\\pichgoal600" + fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}";
}

// "a", a formula, "b", a picture without alternative text, a line break, "c".
//   positions: a=0 F=1 b=2 P=3 \n=4 c=5
//   spoken:    "a" "x^2" "b" "[wzór]" "\n" "c"
const QByteArray kMixed = "a" + PictureWithAltText("x^2") + "b" + fixtures::FormulaPict(48, 22, 720, 330) + "\\line c";

TEST(SpokenText, ReadsEachPictureAsItsAlternativeTextOrAsAFormulaWithoutOne)
{
    const auto document = fixtures::Read(fixtures::Document(kMixed));
    const SpokenText spoken(*document);
    EXPECT_EQ(spoken.Text(), u"ax^2b[wzór]\nc"_qs);
    ASSERT_EQ(spoken.Pictures().size(), 2u);
    EXPECT_EQ(spoken.Pictures()[0].altText, u"x^2"_qs);
    EXPECT_EQ(spoken.Pictures()[1].altText, QString());
}

TEST(SpokenText, MapsPositionsAndOffsetsBothWays)
{
    const auto document = fixtures::Read(fixtures::Document(kMixed));
    const SpokenText spoken(*document);
    struct Case {
        int position;
        int offset;
    };
    // Each character's position and where its text starts; the end maps to the end.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 4}, Case{3, 5}, Case{4, 11}, Case{5, 12}, Case{6, 13}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(spoken.OffsetOf(c.position), c.offset);
        EXPECT_EQ(spoken.PositionOf(c.offset), c.position);
        EXPECT_EQ(spoken.PositionOf(c.offset, true), c.position);
    }
    struct Inside {
        int offset;
        int picture;
    };
    // Inside a picture's text: the picture, or rounded up, the position after it.
    for (const Inside c : {Inside{2, 1}, Inside{3, 1}, Inside{6, 3}, Inside{10, 3}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(spoken.PositionOf(c.offset), c.picture);
        EXPECT_EQ(spoken.PositionOf(c.offset, true), c.picture + 1);
    }
    EXPECT_EQ(spoken.PositionOf(-5), 0);
    EXPECT_EQ(spoken.PositionOf(1000), 6);
    EXPECT_EQ(spoken.OffsetOf(1000), 13);
}

TEST(SpokenText, ReadsTheHelpTitlesCapsuleLettersAsLetters)
{
    // The title's first letter is a picture inside an embedded object's result.
    const QByteArray capsule = "{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw719\\objh330{\\*\\objdata "
                               "0105000002000000{}}{\\result" + PictureWithAltText("K") + "}}";
    const auto document = fixtures::Read(fixtures::Document(capsule + "ALVENTO"));
    EXPECT_EQ(SpokenText(*document).Text(), u"KALVENTO"_qs);
}

class ReadViewer : public testing::Test {
protected:
    ReadViewer()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(300, 200);
        viewer.View()->show();
        TMemoryStream stream(fixtures::Document(kMixed));
        viewer.Lines().LoadFromStream(&stream);
        described = QAccessible::queryAccessibleInterface(viewer.View());
        text = described->textInterface();
    }

    QTextCursor Cursor() const { return viewer.View()->textCursor(); }

    TRxRichEdit viewer;
    QAccessibleInterface* described = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

TEST_F(ReadViewer, GivesTheSpokenTextAndTakesTheCaretAndTheSelectionInItsOffsets)
{
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), u"ax^2b[wzór]\nc"_qs);
    EXPECT_EQ(text->text(1, 4), u"x^2"_qs);
    EXPECT_TRUE(described->state().readOnly);

    text->setCursorPosition(11);
    EXPECT_EQ(Cursor().position(), 4) << "the line break after the second picture";
    EXPECT_EQ(text->cursorPosition(), 11);

    // A selection that takes in part of a picture's text takes in the picture.
    text->setSelection(0, 2, 5);
    EXPECT_EQ(Cursor().selectionStart(), 1);
    EXPECT_EQ(Cursor().selectionEnd(), 3);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 5));
    EXPECT_EQ(text->selectionCount(), 1);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(ReadViewer, ShowsEachPictureAsAnImageDescribedByItsAlternativeText)
{
    ASSERT_EQ(described->childCount(), 2);
    QAccessibleInterface* formula = described->child(0);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->role(), QAccessible::Graphic);
    EXPECT_EQ(formula->text(QAccessible::Description), u"x^2"_qs);
    EXPECT_EQ(formula->parent(), described);
    EXPECT_EQ(described->indexOfChild(formula), 0);
    EXPECT_EQ(described->child(1)->text(QAccessible::Name), u"[wzór]"_qs);
    EXPECT_FALSE(formula->rect().isEmpty()) << "where it is drawn";

    // Another document: the old pictures are no longer there.
    const QAccessible::Id old = QAccessible::uniqueId(formula);
    TMemoryStream stream(fixtures::Document("tylko tekst"));
    viewer.Lines().LoadFromStream(&stream);
    EXPECT_EQ(described->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(old), nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), u"tylko tekst"_qs);
}

}  // namespace
