#include "RtfFixtures.h"

#include "platform/richedit/PrintSpacing.h"
#include "platform/richedit/RtfDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPrinterDpi = 600;

// A bullet paragraph as the documents write it: hanging by 200 twips (1/7.2 inch),
// long enough to wrap, between two plain paragraphs spaced apart.
const QByteArray kBullet =
    "\\sa120 przed\\par"
    "\\pard{\\pntext\\f3\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 "
    "linie pola zaczynaj\\'b9 si\\'ea na ladunkach dodatnich i ko\\'f1cz\\'b9 na ujemnych, nigdy si\\'ea "
    "nie przecinaj\\'b9 i s\\'b9 g\\'eastsze tam, gdzie pole jest silniejsze\\par"
    "\\pard po\\par";

// The print copy laid out on a page of a 600 dpi device, 2 inches wide.
struct PrintedCopy {
    explicit PrintedCopy(bool scaled)
        : source(fixtures::Read(fixtures::Document(kBullet))), copy(source->clone()), writer(&pdf)
    {
        writer.setResolution(kPrinterDpi);
        if (scaled) {
            ScaleParagraphSpacing(*copy, kPrinterDpi / 96.0);
        }
        copy->documentLayout()->setPaintDevice(&writer);
        copy->setTextWidth(2.0 * kPrinterDpi);
        copy->documentLayout()->documentSize();
    }

    QTextBlock Bullet() const { return copy->findBlockByNumber(1); }

    std::unique_ptr<RtfDocument> source;
    std::unique_ptr<QTextDocument> copy;
    QBuffer pdf;
    QPdfWriter writer;
};

TEST(PrintSpacing, WrappedBulletLinesKeepTheirHangingIndentOnThePrinter)
{
    const double hanging = 200.0 / 1440 * kPrinterDpi;  // 83 printer dots
    const PrintedCopy printed(true);
    const QTextLayout* bullet = printed.Bullet().layout();
    ASSERT_GE(bullet->lineCount(), 3);
    const double firstLine = bullet->lineAt(0).x();
    for (int line = 1; line < bullet->lineCount(); ++line) {
        EXPECT_NEAR(bullet->lineAt(line).x() - firstLine, hanging, 1.0) << "line " << line;
    }
    // The words after the bullet's tab start where the wrapped lines do.
    const int afterTab = static_cast<int>(printed.Bullet().text().indexOf(u'\t')) + 1;
    ASSERT_GT(afterTab, 0);
    EXPECT_NEAR(bullet->lineAt(0).cursorToX(afterTab), bullet->lineAt(1).x(), 1.0);
    // Spacing after a paragraph: 120 twips.
    EXPECT_NEAR(printed.copy->begin().blockFormat().bottomMargin(), 120.0 / 1440 * kPrinterDpi, 1.0);

    const PrintedCopy unscaled(false);
    EXPECT_LT(unscaled.Bullet().layout()->lineAt(1).x() - unscaled.Bullet().layout()->lineAt(0).x(), hanging / 2)
        << "without scaling the indent shrinks to screen pixels on the printer";
}

}  // namespace
