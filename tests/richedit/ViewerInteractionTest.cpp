// What the reader of a formula sheet does with the viewer besides reading: zoom the
// text and the pictures together, point at a formula for its source, copy it as text.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The same source that the picture below carries, written there with RTF escapes for the backslash
// and the braces.
constexpr char16_t kCoulomb[] = u"F = k\\frac{q_1 q_2}{r^2}";

class FormulaSheet : public testing::Test {
protected:
    // A shown, sized view gives the layout real geometry, which cursorRect and the hover and wheel
    // events depend on.
    FormulaSheet()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(300, 200);
        viewer.View()->show();
        // The picture holds its source in its wzDescription property; picwgoal1500 is 1500 twips,
        // 100 at 96 per inch, the ImageWidth the zoom test starts from, and \fs20 in half points
        // gives 10-point text.
        const QByteArray picture = "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv F = k\\\\frac\\{q_1 q_2\\}\\{r^2\\}}}}"
                                   "\\wmetafile8\\picwgoal1500\\pichgoal600" +
                                   fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}";
        TMemoryStream stream(fixtures::Document("\\fs20 Prawo Coulomba:\\par " + picture + "\\par koniec"));
        viewer.Lines().LoadFromStream(&stream);
        // Position of the picture's single object-replacement character in the text; indexOf gives
        // -1 if the picture was not read.
        picturePosition = static_cast<int>(viewer.Text().indexOf(QChar::ObjectReplacementCharacter));
    }

    double TextPoints() const { return fixtures::CharFormatAt(*viewer.Document(), 0).fontPointSize(); }
    double PictureWidth() const
    {
        return fixtures::CharFormatAt(*viewer.Document(), picturePosition).doubleProperty(QTextFormat::ImageWidth);
    }

    // One wheel notch is a delta of 120; the event goes to the viewport, where the scroll area
    // takes wheel input.
    void CtrlWheel(int delta)
    {
        const QPointF at(50, 50);
        QWheelEvent wheel(at, viewer.View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer.View()->viewport(), &wheel);
    }

    QPoint PicturePoint() const
    {
        QTextCursor cursor(viewer.Document());
        cursor.setPosition(picturePosition);
        // The cursor rectangle sits at the picture's left edge, so moving 20 to the right lands
        // inside the 100-wide picture.
        return viewer.View()->cursorRect(cursor).center() + QPoint(20, 0);
    }

    TRxRichEdit viewer;
    int picturePosition = -1;
};

// Zoom moves through fixed steps, not a constant factor: 100 to 110 percent by one notch, to 125
// by Ctrl+Plus, back to 100 by Ctrl+0, then two steps down to 80, with pictures scaled by the same
// percentage as the text.
TEST_F(FormulaSheet, CtrlWheelAndCtrlKeysZoomTextAndPicturesTogether)
{
    ASSERT_DOUBLE_EQ(TextPoints(), 10.0);
    ASSERT_DOUBLE_EQ(PictureWidth(), 100.0);

    CtrlWheel(120);
    EXPECT_DOUBLE_EQ(TextPoints(), 11.0);
    EXPECT_DOUBLE_EQ(PictureWidth(), 110.0);

    QTest::keyClick(viewer.View(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(TextPoints(), 12.5);
    EXPECT_DOUBLE_EQ(PictureWidth(), 125.0);

    QTest::keyClick(viewer.View(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(TextPoints(), 10.0);
    EXPECT_DOUBLE_EQ(PictureWidth(), 100.0);

    CtrlWheel(-120);
    QTest::keyClick(viewer.View(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(TextPoints(), 8.0);
    EXPECT_DOUBLE_EQ(PictureWidth(), 80.0);
}

TEST_F(FormulaSheet, ZoomHoldsForTheNextDocumentAndEndsAtItsLimits)
{
    // Thirty notches go past the top step; the text stops at 40 points, four times its 10, and the
    // next document loaded opens at that zoom.
    for (int i = 0; i < 30; ++i) {
        CtrlWheel(120);
    }
    EXPECT_DOUBLE_EQ(TextPoints(), 40.0);
    TMemoryStream stream(fixtures::Document("\\fs20 nowy"));
    viewer.Lines().LoadFromStream(&stream);
    EXPECT_DOUBLE_EQ(TextPoints(), 40.0);
}

TEST_F(FormulaSheet, PointingAtAFormulaShowsItsSource)
{
    // A ToolTip help event at the picture is what Qt sends to the viewport when the pointer rests
    // there.
    QHelpEvent help(QEvent::ToolTip, PicturePoint(), viewer.View()->viewport()->mapToGlobal(PicturePoint()));
    QApplication::sendEvent(viewer.View()->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf16(kCoulomb));
    QToolTip::hideText();
}

TEST_F(FormulaSheet, ACopiedFormulaIsItsSourceText)
{
    viewer.SetSelStart(0);
    viewer.SetSelLength(static_cast<int>(viewer.Text().size()));
    viewer.View()->copy();
    // On the clipboard the picture becomes its source and each paragraph end becomes '\n'.
    EXPECT_EQ(QApplication::clipboard()->text(), u"Prawo Coulomba:\n"_qs + QString::fromUtf16(kCoulomb) + u"\nkoniec"_qs);
    // The position text keeps the picture as one character, as selections count it.
    EXPECT_EQ(viewer.Text(), u"Prawo Coulomba:\n\uFFFC\nkoniec"_qs);
}

// Pasted into a word processor or a mail, the HTML must carry the pictures themselves:
// a name that only this viewer can resolve pastes as a broken image.
TEST_F(FormulaSheet, ACopiedFormulaTravelsInTheHtmlAsAPictureWithItsSourceAsAltText)
{
    viewer.SetSelStart(0);
    viewer.SetSelLength(static_cast<int>(viewer.Text().size()));
    viewer.View()->copy();
    const QString html = QApplication::clipboard()->mimeData()->html();
    EXPECT_FALSE(html.contains(u"rtf-picture:"_qs)) << html.left(300).toStdString();
    // The picture must travel as inline PNG data, base64 in a data URI, with its source as alt
    // text; its pixel size is the metafile's 48 by 22.
    static const QRegularExpression image(uR"re(<img src="data:image/png;base64,([A-Za-z0-9+/=]+)" alt="([^"]*)")re"_qs);
    const QRegularExpressionMatch match = image.match(html);
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    QImage pasted;
    ASSERT_TRUE(pasted.loadFromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG"));
    EXPECT_EQ(pasted.size(), QSize(48, 22));
    EXPECT_EQ(match.captured(2), QString::fromUtf16(kCoulomb));
    EXPECT_TRUE(html.contains(u"Prawo Coulomba"_qs));
}

TEST(CopiedText, PicturesWithoutAlternativeTextLeaveNothing)
{
    const auto document = fixtures::Read(fixtures::Document("a" + fixtures::FormulaPict(48, 22, 720, 330) + "b\\line c"));
    // The last two arguments are start and end positions: 0 to 5 spans a, picture, b, line break
    // and c, while 2 to 3 is only b; a picture without a description adds nothing and \line copies
    // as '\n'.
    EXPECT_EQ(CopiedText(*document, 0, 5), u"ab\nc"_qs);
    EXPECT_EQ(CopiedText(*document, 2, 3), u"b"_qs);
}

}  // namespace
