// Documents that ask for more height than Qt's layout can finish: each is read, zoomed
// to the largest zoom and laid out at the main window's width in a child process that
// a timer ends, so a hang is this test's failure and not the whole run's.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentZoom.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kParagraphs = 4000;
// Under the sanitizers a bounded layout takes a few seconds; a hang never ends.
constexpr unsigned kSecondsToLayOut = 90;

QByteArray Repeated(const QByteArray& head, const QByteArray& each)
{
    QByteArray body = head;
    for (int i = 0; i < kParagraphs; ++i) {
        body += each;
    }
    return fixtures::Document(body);
}

QByteArray TallPictures()
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    return Repeated("", "{\\pict\\pngblip\\picwgoal15\\pichgoal31680 " + png.toHex() + "}x\\par ");
}

struct TallCase {
    const char* name;
    QByteArray document;
};

void PrintTo(const TallCase& row, std::ostream* os)
{
    *os << row.name;
}

class TallDocument : public testing::TestWithParam<TallCase> {};

void LayOutAndExit(const QByteArray& document)
{
    alarm(kSecondsToLayOut);
    TRxRichEdit viewer;
    TMemoryStream stream(document);
    viewer.Lines().LoadFromStream(&stream);
    QTextDocument& laidOut = *viewer.Document();
    ApplyZoom(laidOut, kLargestZoom);
    laidOut.setTextWidth(284);
    const double height = laidOut.documentLayout()->documentSize().height();
    std::_Exit(height > 0 && height < (1 << 23) ? 0 : 2);
}

TEST_P(TallDocument, LaysOutInTimeAndKeepsItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LayOutAndExit(GetParam().document), testing::ExitedWithCode(0), "");
    TRxRichEdit viewer;
    TMemoryStream stream(GetParam().document);
    viewer.Lines().LoadFromStream(&stream);
    EXPECT_EQ(viewer.Text().count(u'x'), kParagraphs);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, TallDocument,
    testing::Values(TallCase{"SpaceBefore", Repeated("\\pard\\sb31680 ", "x\\par ")},
                    TallCase{"SpaceAfter", Repeated("\\pard\\sa31680 ", "x\\par ")},
                    TallCase{"FixedLineHeight", Repeated("\\pard\\sl-31680 ", "x\\line ")},
                    TallCase{"MinimumLineHeight", Repeated("\\pard\\sl31680 ", "x\\line ")},
                    TallCase{"LargestFont", Repeated("\\fs3276 ", "x\\par ")},
                    TallCase{"TallPictures", TallPictures()}),
    fixtures::RowName());

TEST(TallDocument, AnOrdinaryDocumentKeepsItsSpacingAndSizes)
{
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document("\\pard\\sb240\\sa120\\sl-360\\fs40 Wzory\\par Dalej\\par"));
    viewer.Lines().LoadFromStream(&stream);
    const QTextBlockFormat format = viewer.Document()->begin().blockFormat();
    EXPECT_DOUBLE_EQ(format.topMargin(), 16);
    EXPECT_DOUBLE_EQ(format.bottomMargin(), 8);
    EXPECT_DOUBLE_EQ(format.lineHeight(), 24);
    EXPECT_DOUBLE_EQ(viewer.Document()->begin().begin().fragment().charFormat().fontPointSize(), 20);
}

}  // namespace
