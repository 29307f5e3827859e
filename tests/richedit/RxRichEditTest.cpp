// The viewer component as the window uses it: load, clear, plain text and selection,
// and the settings a form stream sets by name.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Each call replaces the viewer's content with what is read from the whole of bytes through the
// Lines() stream path.
void Load(TRxRichEdit& viewer, const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    viewer.Lines().LoadFromStream(&stream);
}

// A topic document long enough to scroll, with a formula picture in it.
QByteArray LongTopic()
{
    // Sixty numbered lines, each followed by a 48 by 22 formula picture, make the document taller
    // than the 284 by 172 view. The closing words Prawo Coulomba and Koniec sit at the bottom.
    QByteArray body = "\\qc\\b Elektrostatyka\\b0\\par\\pard\\par ";
    for (int i = 1; i <= 60; ++i) {
        body += "Wz\\'f3r numer " + QByteArray::number(i) + "\\par " + fixtures::FormulaPict(48, 22, 720, 330) + "\\par ";
    }
    return fixtures::Document(body + "Prawo Coulomba\\par Koniec");
}

class Viewer : public testing::Test {
protected:
    // Every test in this fixture starts read-only at 284 by 172, small enough that LongTopic must
    // scroll.
    Viewer()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(284, 172);
    }

    TRxRichEdit viewer;
};

TEST_F(Viewer, LoadsRtfWithTheCaretAtTheStartAndTheTopInView)
{
    viewer.View()->show();
    Load(viewer, LongTopic());
    // Moving the caret to the end scrolls the view, and the assertion proves there is a scroll
    // position for the second load to reset.
    viewer.SetSelStart(static_cast<int>(viewer.Text().size()));
    ASSERT_GT(viewer.View()->verticalScrollBar()->value(), 0);

    // Reloading must put the caret, the selection and the scroll bar back at zero rather than keep
    // the previous document's.
    Load(viewer, LongTopic());
    EXPECT_TRUE(viewer.Text().startsWith(u"Elektrostatyka\n\nWzór numer 1\n\uFFFC\n"_qs));
    EXPECT_EQ(viewer.SelStart(), 0);
    EXPECT_EQ(viewer.SelLength(), 0);
    EXPECT_EQ(viewer.View()->verticalScrollBar()->value(), 0);
}

TEST_F(Viewer, ADocumentReplacedBeforeTheEventLoopReturnsIsNeverShown)
{
    viewer.View()->show();
    QApplication::processEvents();
    // QPointer becomes null when its object is deleted, which lets the test see which documents
    // survive.
    const QPointer<QTextDocument> shown = viewer.View()->document();
    Load(viewer, LongTopic());
    // document() is the one on screen and Document() the one last loaded. After a load they differ
    // until the event loop runs.
    const QPointer<QTextDocument> replaced = viewer.View()->Document();
    // A second load before the loop returns deletes the first loaded document unseen, while the
    // screen keeps the old one.
    Load(viewer, fixtures::Document("Fale"));
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(viewer.View()->document(), shown.data());

    QApplication::processEvents();
    // Only once events are processed does the view show the last loaded document.
    EXPECT_EQ(viewer.View()->document(), viewer.View()->Document());
    EXPECT_EQ(viewer.Text(), u"Fale"_qs);
}

// A topic click loads the topic left before the one picked: only the last is read
// into a document, when the event loop comes back.
TEST_F(Viewer, ADocumentReplacedBeforeItIsNeededIsNeverMade)
{
    viewer.View()->show();
    QApplication::processEvents();
    Load(viewer, LongTopic());
    // DocumentMade stays false after each load while the loop has not run, so neither topic has
    // been read into a document yet.
    EXPECT_FALSE(viewer.View()->DocumentMade());
    Load(viewer, fixtures::Document("Fale"));
    EXPECT_FALSE(viewer.View()->DocumentMade());

    QApplication::processEvents();
    EXPECT_TRUE(viewer.View()->DocumentMade());
    EXPECT_EQ(PositionText(*viewer.View()->document()), u"Fale"_qs);
}

TEST_F(Viewer, ReadsFromTheStreamPositionToItsEnd)
{
    // Position 4 skips "skip", so reading begins exactly at {\rtf1; afterwards the stream stands
    // at its end.
    TMemoryStream stream(QByteArray("skip{\\rtf1 tekst}"));
    stream.SetPosition(4);
    viewer.Lines().LoadFromStream(&stream);
    EXPECT_EQ(viewer.Text(), u"tekst"_qs);
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(Viewer, InputThatIsNotRtfIsReadAsWindows1250Text)
{
    // Bytes without {\rtf1 are read as Windows-1250 text. CRLF, lone CR and lone LF each become
    // one line break, so all three lines end in \n.
    Load(viewer, QByteArray("Za\xbf\xf3\xb3\xe6\r\ng\xea\x9cl\xb9\rja\x9f\xf1\n"));
    EXPECT_EQ(viewer.Text(), u"Zażółć\ngęślą\njaźń\n"_qs);
}

// allowObjects defaults to true, so only the TopicWithoutPictures row reads with objects turned
// off.
struct HiddenCase {
    const char* name;
    QByteArray bytes;
    bool allowObjects = true;
};

void PrintTo(const HiddenCase& row, std::ostream* os)
{
    *os << row.name;
}

// A viewer never shown, as the search's, hands out the text of the document it would
// show without making that document; made, the document holds the very same text.
class HiddenViewerText : public testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenViewerText, IsTheTextOfTheDocumentItWouldShow)
{
    // A fresh viewer that is never shown, so loading alone does not make the document.
    TRxRichEdit viewer;
    viewer.SetAllowObjects(GetParam().allowObjects);
    Load(viewer, GetParam().bytes);
    const QString unmade = viewer.Text();
    EXPECT_FALSE(viewer.View()->DocumentMade());
    // Document() forces the document to be made, and Text() must then equal the text read without
    // it.
    viewer.Document();
    ASSERT_TRUE(viewer.View()->DocumentMade());
    EXPECT_EQ(unmade, viewer.Text());
}

QByteArray Letters(char letter, int count)
{
    return QByteArray(count, letter);
}

// The rows cover pictures with and without objects, unbroken runs of 1100 to 3000 letters, and
// nine hidden h's between v's. They also cover plain text with mixed line ends, a link and a
// table, RTF cut off inside open groups, and an empty document.
INSTANTIATE_TEST_SUITE_P(
    Viewer, HiddenViewerText,
    testing::Values(
        HiddenCase{"TopicWithPictures", LongTopic()},
        HiddenCase{"TopicWithoutPictures", LongTopic(), false},
        HiddenCase{"WordsPastTheUnbrokenRunBound",
                   fixtures::Document(Letters('x', 3000) + "\\line " + Letters('y', 1100) + " " + Letters('z', 1500)
                                      + fixtures::FormulaPict(4, 4, 60, 60) + Letters('w', 1500) + "\\par "
                                      + Letters('v', 2100) + "{\\v " + Letters('h', 9) + "}" + Letters('v', 9))},
        HiddenCase{"PlainTextLineEndsAndALongLine", "a\r\nb\rc\nd " + Letters('e', 2500) + "\r\n\r\n"},
        HiddenCase{"LinksAndATable",
                   fixtures::Document("zob. http://example.com/a, www.example.org\\par \\trowd A\\cell B\\cell\\row")},
        HiddenCase{"CutOffDocument", "{\\rtf1 a\\par b{\\b c\\'b9"},
        HiddenCase{"EmptyDocument", "{\\rtf1}"}),
    fixtures::RowName());

TEST_F(Viewer, ADocumentLoadedWhileHiddenIsShownWithTheViewer)
{
    // A document loaded while the view is hidden is made as soon as the view is shown, with no
    // event loop turn needed.
    Load(viewer, LongTopic());
    viewer.View()->show();
    EXPECT_TRUE(viewer.View()->DocumentMade());
    EXPECT_EQ(viewer.View()->document(), viewer.View()->Document());
    EXPECT_TRUE(viewer.Text().startsWith(u"Elektrostatyka\n"_qs));
}

TEST_F(Viewer, InputThatIsNeitherFailsAndKeepsWhatWasShown)
{
    Load(viewer, fixtures::Document("Fale"));
    // The explicit length 10 keeps the leading zero byte in the array, and the input is neither
    // RTF nor text.
    TMemoryStream binary(QByteArray("\x00\x01\x02garbage", 10));
    try {
        viewer.Lines().LoadFromStream(&binary);
        // Reaching this line means no exception was thrown, which fails the test.
        FAIL() << "binary bytes loaded";
    } catch (const ERichEditError& error) {
        EXPECT_EQ(error.Message(), u"Failed to Load Stream"_qs);
    }
    // The failed load leaves the previous document and its text in place.
    EXPECT_EQ(viewer.Text(), u"Fale"_qs);
}

TEST_F(Viewer, NoStreamChangesNothingAndClearEmpties)
{
    Load(viewer, fixtures::Document("Fale"));
    // A null stream is ignored, not treated as an error, and the text stays.
    viewer.Lines().LoadFromStream(nullptr);
    EXPECT_EQ(viewer.Text(), u"Fale"_qs);
    // Clear empties the text and returns the caret to 0.
    viewer.Lines().Clear();
    EXPECT_EQ(viewer.Text(), QString());
    EXPECT_EQ(viewer.SelStart(), 0);
}

// The search finds a name in the plain text and selects it by position in the same
// viewer: pictures and paragraph ends before it must count alike in both.
TEST_F(Viewer, AnOccurrenceFoundInTheTextIsExactlyWhatItsPositionsSelect)
{
    Load(viewer, LongTopic());
    for (const QString& query : {u"prawo coulomba"_qs, u"wzór numer 37"_qs, u"koniec"_qs}) {
        // The index found in the lower-cased plain text is used directly as a document position.
        // This holds only if Text() gives one character per position.
        const qsizetype found = viewer.Text().toLower().indexOf(query);
        ASSERT_GE(found, 0) << query.toStdString();
        viewer.SetSelStart(static_cast<int>(found));
        viewer.SetSelLength(static_cast<int>(query.size()));
        EXPECT_EQ(viewer.SelStart(), found);
        EXPECT_EQ(viewer.SelLength(), query.size());
        // The cursor's own selected text, lower-cased, must equal the query, so positions and text
        // agree all the way to Koniec after sixty pictures.
        EXPECT_EQ(viewer.View()->textCursor().selectedText().toLower(), query);
    }
}

TEST_F(Viewer, SelectionIsBroughtIntoView)
{
    viewer.View()->show();
    Load(viewer, LongTopic());
    const qsizetype found = viewer.Text().indexOf(u"Prawo Coulomba"_qs);
    // Selecting near the end of a long topic must scroll far enough that the caret rectangle lies
    // inside the viewport.
    viewer.SetSelStart(static_cast<int>(found));
    viewer.SetSelLength(14);
    const QRect caret = viewer.View()->cursorRect();
    EXPECT_GT(viewer.View()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer.View()->viewport()->rect().contains(caret)) << caret.y();
}

TEST_F(Viewer, SelectionPositionsAreClampedToTheDocument)
{
    Load(viewer, fixtures::Document("abc"));
    // Start -5 clamps to 0, and from start 1 a length of 1000 in the three-letter text clamps to
    // the 2 characters left.
    viewer.SetSelStart(-5);
    EXPECT_EQ(viewer.SelStart(), 0);
    viewer.SetSelStart(1);
    viewer.SetSelLength(1000);
    EXPECT_EQ(viewer.SelStart(), 1);
    EXPECT_EQ(viewer.SelLength(), 2);
}

TEST(ViewerSettings, ArePublishedByNameWithTheComponentsDefaults)
{
    TRxRichEdit viewer;
    // Defaults are read by name through the Qt property system and compared with the expected
    // QVariant values.
    const std::pair<const char*, QVariant> defaults[] = {
        {"ReadOnly", false},     {"AllowObjects", true}, {"AutoURLDetect", true},
        {"HideSelection", true}, {"SelectionBar", true}, {"UndoLimit", 100},
    };
    for (const auto& [name, value] : defaults) {
        EXPECT_EQ(viewer.property(name), value) << name;
    }
    // As the main window's resource sets Scena.
    EXPECT_TRUE(viewer.setProperty("ReadOnly", true));
    EXPECT_TRUE(viewer.setProperty("SelectionBar", false));
    EXPECT_TRUE(viewer.setProperty("UndoLimit", 0));
    // Each setting reaches its target: ReadOnly reaches the view, and UndoLimit 0 turns undo and
    // redo off in the document.
    EXPECT_TRUE(viewer.View()->isReadOnly());
    EXPECT_FALSE(viewer.SelectionBar());
    EXPECT_FALSE(viewer.Document()->isUndoRedoEnabled());
}

TEST(ViewerSettings, SelectionBarSelectsTheLineClickedBesideIt)
{
    TRxRichEdit viewer;
    viewer.View()->resize(284, 172);
    viewer.View()->show();
    Load(viewer, fixtures::Document("pierwsza linia\\par druga linia\\par trzecia"));
    QTextCursor second(viewer.Document());
    second.setPosition(static_cast<int>(viewer.Text().indexOf(u"druga"_qs)));
    // The clicks land at the vertical centre of the line holding "druga".
    const int y = viewer.View()->cursorRect(second).center().y();

    // x = 3 lies beside the text at the left edge of the viewport. With the selection bar on, the
    // click selects that whole line without its paragraph end.
    QTest::mouseClick(viewer.View()->viewport(), Qt::LeftButton, {}, QPoint(3, y));
    EXPECT_EQ(viewer.View()->textCursor().selectedText(), u"druga linia"_qs);

    viewer.SetSelectionBar(false);
    viewer.SetSelStart(0);
    QTest::mouseClick(viewer.View()->viewport(), Qt::LeftButton, {}, QPoint(3, y));
    // With the bar off, the same click only places the caret and selects nothing.
    EXPECT_EQ(viewer.SelLength(), 0);
}

// Counts the pixels painted in the selection colour.
int HighlightedPixels(QWidget* viewport)
{
    // Both the active and the inactive highlight colours count, so the result does not depend on
    // whether the window has focus when grabbed.
    const QImage image = viewport->grab().toImage();
    const QRgb highlight = viewport->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = viewport->palette().color(QPalette::Inactive, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += pixel == highlight || pixel == inactive;
        }
    }
    return count;
}

TEST(ViewerSettings, HideSelectionShowsTheSelectionOnlyWithTheFocus)
{
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.View()->resize(284, 172);
    viewer.View()->show();
    Load(viewer, fixtures::Document("Prawo Coulomba opisuje si\\'b3\\'ea"));
    viewer.SetSelStart(0);
    viewer.SetSelLength(14);
    ASSERT_FALSE(viewer.View()->hasFocus());
    // The view has no focus and HideSelection is on, so no pixel is painted in either highlight
    // colour.
    EXPECT_EQ(HighlightedPixels(viewer.View()->viewport()), 0);

    viewer.SetHideSelection(false);
    // More than 100 highlight pixels shows the 14-character selection is drawn.
    EXPECT_GT(HighlightedPixels(viewer.View()->viewport()), 100);

    viewer.SetHideSelection(true);
    // With focus, the selection shows even though HideSelection is on again, and the selection
    // itself was never dropped.
    viewer.View()->activateWindow();
    viewer.View()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(viewer.View()->hasFocus());
    EXPECT_GT(HighlightedPixels(viewer.View()->viewport()), 100);
    EXPECT_EQ(viewer.SelLength(), 14);
}

}  // namespace
