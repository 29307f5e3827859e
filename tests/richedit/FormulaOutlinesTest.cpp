// Formulas drawn from their outlines: which rendition a picture gets where, the
// outlines' names, what happens to outline files that are not outlines, and the
// viewer's pixels with and without an outline.
#include "OutlineFixtures.h"
#include "RtfFixtures.h"

#include "platform/richedit/FormulaOutlines.h"
#include "platform/richedit/PictureDrawing.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// ---------------------------------------------------------------- the picking rule

struct RenditionCase {
    const char* name;
    PictureTarget target;
    // Whether an outline for the picture can be loaded; without one, every row expects the bitmap.
    bool outlineLoads;
    PictureRendition expected;
};

void PrintTo(const RenditionCase& c, std::ostream* os)
{
    *os << c.name << " (zoom " << c.target.zoom << ", ratio " << c.target.devicePixelRatio
        << (c.target.paper ? ", paper" : ", screen") << (c.outlineLoads ? ", outline" : ", no outline") << ")";
}

class Rendition : public testing::TestWithParam<RenditionCase> {};

TEST_P(Rendition, OutlineWhereTheBitmapWouldBeEnlargedAndOnPaper)
{
    // The rows expect Outline only when an outline loads and the picture is on paper, zoomed above
    // 1, or on a screen whose device pixel ratio is above 1. That holds even when a zoom of 0.5
    // brings a ratio of 2 back to unity, while a zoom of 1.0000001 still counts as normal size.
    EXPECT_EQ(ChooseRendition(GetParam().target, GetParam().outlineLoads), GetParam().expected);
}

using R = PictureRendition;
INSTANTIATE_TEST_SUITE_P(
    Picking, Rendition,
    testing::Values(RenditionCase{"NormalSizeOnAnOrdinaryScreen", {1.0, 1.0, false}, true, R::Bitmap},
                    RenditionCase{"ZoomThatRoundsBackToNormal", {1.0000001, 1.0, false}, true, R::Bitmap},
                    RenditionCase{"ZoomedOut", {0.5, 1.0, false}, true, R::Bitmap},
                    RenditionCase{"ZoomedIn", {1.1, 1.0, false}, true, R::Outline},
                    RenditionCase{"TwiceTheSize", {2.0, 1.0, false}, true, R::Outline},
                    RenditionCase{"ScaleOneAndAHalf", {1.0, 1.5, false}, true, R::Outline},
                    RenditionCase{"ScaleTwoZoomedOut", {0.5, 2.0, false}, true, R::Outline},
                    RenditionCase{"PaperAtNormalSize", {1.0, 1.0, true}, true, R::Outline},
                    RenditionCase{"PaperWithoutAnOutline", {1.0, 1.0, true}, false, R::Bitmap},
                    RenditionCase{"ZoomedWithoutAnOutline", {2.0, 1.0, false}, false, R::Bitmap},
                    RenditionCase{"DenseScreenWithoutAnOutline", {1.0, 2.0, false}, false, R::Bitmap}),
    fixtures::RowName());

// ---------------------------------------------------------------- names and files

TEST(FormulaOutlines, AreNamedAsTheDocumentsGeneratorNamesThem)
{
    // sha256("F = m a")[:16], the generator's name for "F =  m a" with its blanks folded.
    EXPECT_EQ(OutlineKey(u"F =  m a"_qs), u"ca68a59c36c3f075"_qs);
    // Leading and trailing whitespace is dropped and each run of blanks, tabs or newlines counts
    // as one space, so both strings give one key. Removing a blank entirely, as in "F = ma", gives
    // another key.
    EXPECT_EQ(OutlineKey(u" F =\tm\na "_qs), u"ca68a59c36c3f075"_qs);
    EXPECT_NE(OutlineKey(u"F = ma"_qs), u"ca68a59c36c3f075"_qs);
}

TEST(FormulaOutlines, AnOutlineIsReadOnceAndDrawnOnWhiteAtTheAskedSize)
{
    fixtures::OutlineFolder folder;
    folder.Put(u"x^2"_qs, fixtures::TriangleOutline());
    // Find returns a renderer kept by the shared FormulaOutlines, and a second Find for the same
    // formula must return the same pointer.
    QSvgRenderer* outline = FormulaOutlines::Shared().Find(u"x^2"_qs);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(FormulaOutlines::Shared().Find(u"x^2"_qs), outline) << "kept, not parsed again";
    EXPECT_EQ(FormulaOutlines::Shared().Find(u"y^2"_qs), nullptr);
    EXPECT_EQ(FormulaOutlines::Shared().Find(QString()), nullptr);
    // No formula is that long: a description of a megabyte is not even looked up.
    const QString huge = u"x^2 "_qs.repeated(1 << 18);
    folder.Put(huge, fixtures::TriangleOutline());
    EXPECT_EQ(FormulaOutlines::Shared().Find(huge), nullptr);
    // After the oversized lookup the earlier outline is still found, so refusing one description
    // leaves the others intact.
    outline = FormulaOutlines::Shared().Find(u"x^2"_qs);
    ASSERT_NE(outline, nullptr);

    // Drawn scales the outline to the asked size on white, so point (48, 30) of a 96 x 44 drawing
    // falls inside the triangle.
    const QImage drawn = FormulaOutlines::Shared().Drawn(u"x^2"_qs, QSize(96, 44));
    ASSERT_EQ(drawn.size(), QSize(96, 44));
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(48, 30), QColor(Qt::black)) << "inside the triangle";
    EXPECT_TRUE(FormulaOutlines::Shared().Drawn(u"x^2"_qs, QSize(5000, 44)).isNull()) << "larger than an image may be";
    EXPECT_TRUE(FormulaOutlines::Shared().Drawn(u"y^2"_qs, QSize(96, 44)).isNull());
}

struct BadOutlineCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const BadOutlineCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.bytes.size() << " bytes)";
}

QByteArray Noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed 26 makes the noise the same bytes on every run.
    QRandomGenerator generator(26);
    for (char& c : bytes) {
        c = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

QByteArray Oversized()
{
    QByteArray svg = fixtures::TriangleOutline();
    // A comment of 2^20 + 16 characters inserted after the first '>' keeps the triangle's file XML
    // while taking it past a mebibyte.
    return svg.insert(svg.indexOf('>') + 1, "<!--" + QByteArray((1 << 20) + 16, 'x') + "-->");
}

class BadOutline : public testing::TestWithParam<BadOutlineCase> {};

// The viewer's pixels of a picture with this alternative text, at a zoom.
QImage ViewerShot(const QByteArray& latex, double zoom)
{
    TRxRichEdit viewer;
    viewer.View()->resize(240, 120);
    // A goal of 720 x 330 twips is 48 x 22 pixels at 96 dpi, the bitmap's own size.
    TMemoryStream stream(fixtures::Document("\\pard " + fixtures::DescribedFormulaPict(48, 22, 720, 330, latex) + "\\par"));
    viewer.Lines().LoadFromStream(&stream);
    viewer.View()->SetZoom(zoom);
    viewer.View()->AttachPending();
    return viewer.View()->viewport()->grab().toImage();
}

TEST_P(BadOutline, IsNoOutlineAndTheViewerDrawsTheBitmap)
{
    // The reference is taken before any outline file exists. Equality below therefore means the
    // bad file changed nothing on screen, even at a zoom where a loadable outline would be drawn.
    const QImage bitmapOnly = ViewerShot("x^2", 2.0);
    fixtures::OutlineFolder folder;
    folder.Put(u"x^2"_qs, GetParam().bytes);
    EXPECT_EQ(FormulaOutlines::Shared().Find(u"x^2"_qs), nullptr);
    EXPECT_TRUE(FormulaOutlines::Shared().Drawn(u"x^2"_qs, QSize(96, 44)).isNull());
    EXPECT_EQ(ViewerShot("x^2", 2.0), bitmapOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadOutline,
    testing::Values(BadOutlineCase{"Empty", QByteArray()}, BadOutlineCase{"Noise", Noise(4096)},
                    BadOutlineCase{"CutInHalf", fixtures::TriangleOutline().left(60)},
                    BadOutlineCase{"NotSvg", "<html><body>x</body></html>"},
                    BadOutlineCase{"NegativeViewBox", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 -48 22'/>"},
                    BadOutlineCase{"EmptyViewBox", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 0'/>"},
                    BadOutlineCase{"LargerThanAnyOutline", Oversized()}),
    fixtures::RowName());

// ---------------------------------------------------------------- the viewer

// Where the viewer draws the first picture of its document, in viewport pixels.
QRect FirstPictureRect(RichTextView& view)
{
    QTextDocument& document = *view.document();
    const QTextBlock block = document.firstBlock();
    const int at = static_cast<int>(block.text().indexOf(QChar::ObjectReplacementCharacter));
    const QTextLine line = block.layout()->lineForTextPosition(at);
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    const QTextImageFormat picture = fixtures::CharFormatAt(document, block.position() + at).toImageFormat();
    // The picture sits on the line's baseline. Its top is the line's y plus its ascent minus the
    // picture's height, and its left is the block's left plus the caret x at the picture.
    const QRectF rect(box.left() + line.cursorToX(at), box.top() + line.y() + line.ascent() - picture.height(),
                      picture.width(), picture.height());
    // Each coordinate is rounded to whole viewport pixels for QImage::copy.
    return QRect(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
}

class ViewerOutlines : public testing::Test {
protected:
    void SetUp() override
    {
        // The outline is put in the folder before the document loads, so the picture described
        // "x^2" has an outline from the start.
        folder_.Put(u"x^2"_qs, fixtures::TriangleOutline());
        viewer_.View()->resize(240, 120);
        TMemoryStream stream(
            fixtures::Document("\\pard " + fixtures::DescribedFormulaPict(48, 22, 720, 330, "x^2") + "\\par"));
        viewer_.Lines().LoadFromStream(&stream);
        viewer_.View()->AttachPending();
    }

    QImage PictureShown(double zoom)
    {
        viewer_.View()->SetZoom(zoom);
        const QRect rect = FirstPictureRect(*viewer_.View());
        // Both sides of each comparison are in RGB32, so a difference in image format alone cannot
        // fail it.
        return viewer_.View()->viewport()->grab().toImage().copy(rect).convertToFormat(QImage::Format_RGB32);
    }

    fixtures::OutlineFolder folder_;
    TRxRichEdit viewer_;
};

TEST_F(ViewerOutlines, ZoomedTheOutlineIsDrawnPixelForPixelAtTheNormalSizeTheBitmap)
{
    const QImage zoomed = PictureShown(2.0);
    // Zoom 2 doubles the 48 x 22 picture to 96 x 44.
    ASSERT_EQ(zoomed.size(), QSize(96, 44));
    EXPECT_EQ(zoomed, FormulaOutlines::Shared().Drawn(u"x^2"_qs, zoomed.size()).convertToFormat(QImage::Format_RGB32));

    // At 100 % the bitmap's own colours show, none of the outline's black.
    const QImage normal = PictureShown(1.0);
    ASSERT_EQ(normal.size(), QSize(48, 22));
    // (24, 15) is point (48, 30) of the 96 x 44 drawing halved, which lies inside the triangle, so
    // black there would mean the outline was drawn.
    EXPECT_NE(normal.pixelColor(24, 15), QColor(Qt::black));
    EXPECT_NE(normal, FormulaOutlines::Shared().Drawn(u"x^2"_qs, normal.size()).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
