// Pictures cost what they can show, not what their headers claim: each is decoded to
// at most its shown size at the largest zoom, none beyond the bitmap pixel bound, and
// a document's pictures together stay within its budget.
#include "RtfFixtures.h"

#include "platform/graphics/Dib.h"
#include "platform/richedit/DocumentZoom.h"
#include "platform/richedit/PictureBudget.h"

#include <gtest/gtest.h>

namespace {

QImage ImageOf(const QTextDocument& document, const QTextCharFormat& picture)
{
    return document.resource(QTextDocument::ImageResource, QUrl(picture.stringProperty(QTextFormat::ImageName)))
        .value<QImage>();
}

// A picture of one colour, which every format compresses to almost nothing.
QByteArray Plain(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    return fixtures::EncodedImage(image, format);
}

QByteArray Shown(const QByteArray& kind, int pixels, const QByteArray& data)
{
    const QByteArray twips = QByteArray::number(pixels * 15);
    return fixtures::Pict(kind + "\\picwgoal" + twips + "\\pichgoal" + twips, data);
}

bool IsEmptyBox(const QImage& image)
{
    return image.size() == QSize(1, 1) && qAlpha(image.pixel(0, 0)) == 0;
}

TEST(PictureBounds, EachKindIsDecodedToNoMoreThanTheLargestZoomShows)
{
    struct Case {
        const char* name;
        QByteArray pict;
    };
    const int shown = 50;
    const QSize bound = PictureBudget::Bound(QSizeF(shown, shown), kLargestZoom);
    ASSERT_EQ(bound, QSize(200, 200));  // the test screen has one device pixel per pixel
    const Case cases[] = {
        {"png", Shown("\\pngblip", shown, Plain(1500, 900, "PNG"))},
        {"jpeg", Shown("\\jpegblip", shown, Plain(1500, 900, "JPEG"))},
        {"dib", Shown("\\dibitmap0", shown, fixtures::Dib(700, 300, 8))},
        {"metafile", Shown("\\wmetafile8", shown, fixtures::StretchDibMetafile(700, 300, 24))},
    };
    for (const Case& c : cases) {
        const auto document = fixtures::Read(fixtures::Document(c.pict));
        const QImage image = ImageOf(*document, fixtures::Pictures(*document).at(0));
        EXPECT_EQ(image.size(), bound) << c.name;
        EXPECT_EQ(image.pixelColor(100, 100).alpha(), 255) << c.name;
    }
}

TEST(PictureBounds, APictureSmallerThanItsBoundKeepsItsPixels)
{
    const QImage source = fixtures::TestImage(30, 20);
    const auto document = fixtures::Read(fixtures::Document(Shown("\\pngblip", 20, fixtures::EncodedImage(source, "PNG"))));
    EXPECT_EQ(ImageOf(*document, fixtures::Pictures(*document).at(0)).convertToFormat(QImage::Format_RGB32), source);
}

TEST(PictureBounds, APicturePastTheBitmapPixelBoundIsAnEmptyBox)
{
    // 4097 x 4096 at one bit a pixel: 2 MB of rows, but 64 MB to draw.
    QImage mono(4097, 4096, QImage::Format_Mono);
    mono.fill(1);
    for (const QByteArray& kind : {QByteArray("\\pngblip"), QByteArray("\\jpegblip")}) {
        const QByteArray data = fixtures::EncodedImage(mono, kind == "\\pngblip" ? "PNG" : "JPEG");
        for (const int shown : {0, 40}) {
            const QByteArray pict = shown > 0 ? Shown(kind, shown, data) : fixtures::Pict(kind, data);
            const auto document = fixtures::Read(fixtures::Document(pict));
            EXPECT_TRUE(IsEmptyBox(ImageOf(*document, fixtures::Pictures(*document).at(0)))) << kind.data() << shown;
        }
    }
}

TEST(PictureBudget, ShrinksAPictureWhenTheRestIsShortAndRefusesItWhenEvenThatIsTooMuch)
{
    PictureBudget budget(1300);
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_EQ(budget.Take(picture).size(), QSize(30, 30));
    EXPECT_EQ(budget.Left(), 400);
    EXPECT_TRUE(budget.Take(picture).isNull());
    EXPECT_EQ(budget.Take(picture, QSize(10, 40)).size(), QSize(10, 30));
    EXPECT_EQ(budget.Left(), 100);
    EXPECT_TRUE(budget.Take(picture, QSize(10, 30)).isNull());
    EXPECT_EQ(budget.Left(), 100);
}

TEST(PictureBudget, ADocumentsPicturesStayWithinItsBudget)
{
    // 2048 x 2048 pictures shown at 512 px keep all their pixels at the largest zoom:
    // six of them fill the document's budget, and the rest are empty boxes.
    QByteArray body;
    for (int i = 0; i < 8; ++i) {
        QImage image(2048, 2048, QImage::Format_Grayscale8);
        image.fill(i);  // distinct bytes, so that none comes from the shared cache
        body += Shown("\\pngblip", 512, fixtures::EncodedImage(image, "PNG"));
    }
    const auto document = fixtures::Read(fixtures::Document(body));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const QImage image = ImageOf(*document, pictures[i]);
        EXPECT_EQ(IsEmptyBox(image), i >= 6) << i;
    }
}

}  // namespace
