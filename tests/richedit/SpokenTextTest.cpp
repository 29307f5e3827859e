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

QByteArray PictureWithReading(const QByteArray& escapedAlt, const QByteArray& escapedReading)
{
    return "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv " + escapedAlt +
           "}}{\\sp{\\sn wzReading}{\\sv " + escapedReading + "}}}\\wmetafile8\\picwgoal1500\\pichgoal600" +
           fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}";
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

TEST(SpokenText, ReadsAPicturesPolishReadingBeforeItsAlternativeText)
{
    // A gathered block's reading ends each equation with a full stop: kept as it is.
    const QByteArray body = "Wz\\'f3r: " + PictureWithReading("F=ma, p=mv", "F r\\'f3wna si\\'ea m a. p r\\'f3wna si\\'ea m v.") +
                            " i " + PictureWithAltText("x^2") + " i " + fixtures::FormulaPict(48, 22, 720, 330);
    const auto document = fixtures::Read(fixtures::Document(body));
    const SpokenText spoken(*document);
    EXPECT_EQ(spoken.Text(), u"Wzór: F równa się m a. p równa się m v. i x^2 i [wzór]"_qs);
    ASSERT_EQ(spoken.Pictures().size(), 3u);
    EXPECT_EQ(spoken.Pictures()[0].altText, u"F=ma, p=mv"_qs) << "the LaTeX stays the description";
    EXPECT_EQ(spoken.PositionOf(spoken.OffsetOf(6) + 5), 6) << "inside the reading is the picture";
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

// A paragraph long enough to wrap in a narrow viewer, a formula inside it, then a
// short paragraph; words separated by punctuation as well as spaces.
const QByteArray kWrapped = "Si\\'b3a, kt\\'f3ra dzia\\'b3a mi\\'eadzy dwoma \\'b3adunkami punktowymi w pr\\'f3\\'bfni, "
                            "jest wprost proporcjonalna do iloczynu ich warto\\'9cci " +
                            PictureWithReading("F=k q_1 q_2 / r^2", "F r\\'f3wna si\\'ea k razy q jeden q dwa przez r kwadrat") +
                            " i odwrotnie proporcjonalna do kwadratu odleg\\'b3o\\'9cci mi\\'eadzy nimi.\\par Koniec.";

class ReadWrappedViewer : public testing::Test {
protected:
    ReadWrappedViewer()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(220, 300);
        viewer.View()->show();
        TMemoryStream stream(fixtures::Document(kWrapped));
        viewer.Lines().LoadFromStream(&stream);
        text = QAccessible::queryAccessibleInterface(viewer.View())->textInterface();
    }

    struct Unit {
        QString text;
        int start = -1;
        int end = -1;
    };
    Unit At(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = text->textAtOffset(offset, boundary, &unit.start, &unit.end);
        return unit;
    }
    Unit After(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = text->textAfterOffset(offset, boundary, &unit.start, &unit.end);
        return unit;
    }
    Unit Before(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = text->textBeforeOffset(offset, boundary, &unit.start, &unit.end);
        return unit;
    }

    TRxRichEdit viewer;
    QAccessibleTextInterface* text = nullptr;
};

TEST_F(ReadWrappedViewer, ALineIsALineAsDrawnAndTheLinesMakeUpTheText)
{
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    ASSERT_TRUE(all.contains(u"k razy q jeden q dwa przez r kwadrat"_qs));
    // Walking line after line, as a reader's Down does, gives every line once.
    QStringList lines;
    Unit line = At(0, QAccessible::LineBoundary);
    while (line.start < line.end) {
        ASSERT_EQ(line.text, all.mid(line.start, line.end - line.start));
        if (!lines.isEmpty()) {
            EXPECT_EQ(Before(line.start, QAccessible::LineBoundary).text, lines.back());
        }
        lines << line.text;
        // Any offset inside a line gives the same line.
        EXPECT_EQ(At((line.start + line.end) / 2, QAccessible::LineBoundary).start, line.start);
        line = After(line.start, QAccessible::LineBoundary);
    }
    EXPECT_EQ(lines.join(QString()), all);
    const QTextBlock first = viewer.View()->document()->firstBlock();
    ASSERT_GT(first.layout()->lineCount(), 2) << "the paragraph must wrap";
    EXPECT_EQ(lines.size(), first.layout()->lineCount() + 1);
    EXPECT_TRUE(lines.front().startsWith(u"Siła, "_qs));
    EXPECT_FALSE(lines.front().contains(u"nimi"_qs)) << "the first line is not the whole paragraph";
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(u"nimi.\n"_qs)) << "a paragraph's last line takes in its end";
    EXPECT_EQ(lines.back(), u"Koniec."_qs);
    // The formula is read whole on one line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QString& l) { return l.contains(u"F równa się k razy q jeden q dwa przez r kwadrat"_qs); }),
              1);
}

TEST_F(ReadWrappedViewer, AWordIsWhatCtrlRightPassesWithItsTrailingSpace)
{
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    // Each stop of the caret's word moves starts a word, which ends at the next stop.
    const SpokenText spoken(*viewer.View()->document());
    QTextCursor caret(viewer.View()->document());
    QStringList words;
    while (true) {
        const int from = caret.position();
        if (!caret.movePosition(QTextCursor::NextWord)) {
            break;
        }
        const int offset = spoken.OffsetOf(from);
        const Unit word = At(offset, QAccessible::WordBoundary);
        EXPECT_EQ(word.start, offset) << word.text.toStdString();
        EXPECT_EQ(word.end, spoken.OffsetOf(caret.position())) << word.text.toStdString();
        words << word.text;
    }
    ASSERT_GE(words.size(), 10);
    EXPECT_EQ(words.mid(0, 4), (QStringList{u"Siła"_qs, u", "_qs, u"która "_qs, u"działa "_qs}));
    EXPECT_TRUE(words.contains(u"F równa się k razy q jeden q dwa przez r kwadrat "_qs))
        << "a formula is one word: the caret passes it whole";
    // Inside a word and on its trailing space: the same word; around it, its neighbours.
    const int dziala = static_cast<int>(all.indexOf(u"działa"_qs));
    EXPECT_EQ(At(dziala + 3, QAccessible::WordBoundary).text, u"działa "_qs);
    EXPECT_EQ(At(dziala + 6, QAccessible::WordBoundary).text, u"działa "_qs);
    EXPECT_EQ(Before(dziala + 3, QAccessible::WordBoundary).text, u"która "_qs);
    EXPECT_EQ(After(dziala + 3, QAccessible::WordBoundary).text, u"między "_qs);
    const int end = text->characterCount();
    EXPECT_EQ(At(end, QAccessible::WordBoundary).text, QString());
    EXPECT_EQ(After(end - 1, QAccessible::WordBoundary).text, QString());
}

}  // namespace
