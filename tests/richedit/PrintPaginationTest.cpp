/*
 * Checks that KeepFormulaNamesWithPictures sets a page break before a formula's name only where
 * layout had put the name on an earlier page than its picture. No break is set when the name and
 * picture together are taller than a page, or when the document has no page height. FormulaPages
 * builds one document for each filler count and records the blocks of interest. PageOf reads the
 * page from the laid-out block, so it must be called again after the pass to see its effect.
 */
#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/PrintPagination.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Used both as the page height given to the document and as the divisor in PageOf.
constexpr double kPageHeight = 300;

// Filler paragraphs, then a formula: its name, a line about it, its picture; then a
// second picture right after the first, and a closing line.
class FormulaPages {
public:
    FormulaPages(int fillers, double pictureHeight)
    {
        document.setPageSize(QSizeF(400, kPageHeight));
        // One 120 x 40 resource serves both pictures; the height each picture takes on the page
        // comes from its format.
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("formula")), QImage(120, 40, QImage::Format_RGB32));
        QTextCursor cursor(&document);
        for (int i = 0; i < fillers; ++i) {
            cursor.insertText(QStringLiteral("wypełnienie %1").arg(i));
            cursor.insertBlock();
        }
        cursor.insertText(QStringLiteral("Prawo Coulomba"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("ładunki punktowe w próżni:"));
        cursor.insertBlock();
        cursor.insertImage(MakePictureFormat(QStringLiteral("formula"), QSizeF(120, pictureHeight), {}));
        cursor.insertBlock();
        cursor.insertImage(MakePictureFormat(QStringLiteral("formula"), QSizeF(120, 40), {}));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("koniec"));
        // Each filler is one block, so the name is block fillers, the line about it fillers + 1,
        // the picture fillers + 2 and the second picture fillers + 3.
        name = document.findBlockByNumber(fillers);
        picture = document.findBlockByNumber(fillers + 2);
        second = document.findBlockByNumber(fillers + 3);
    }

    int PageOf(const QTextBlock& block)
    {
        // The result is discarded; the call lays the document out so that the block positions read
        // below are current.
        document.documentLayout()->documentSize();
        const QTextLayout* layout = block.layout();
        // The page is the floor of the first line's top over the page height. For example, a block
        // at y 600 with its line at 10 gives 610 / 300, which is page 2.
        return static_cast<int>(std::floor((layout->position().y() + layout->lineAt(0).y()) / kPageHeight));
    }

    QTextDocument document;
    QTextBlock name;
    QTextBlock picture;
    QTextBlock second;
};

bool BreaksBefore(const QTextBlock& block)
{
    return (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
}

TEST(PrintPagination, AFormulasNameGoesToThePageItsPictureStarts)
{
    // Counts the filler counts whose layout first cut the name from its picture; the final check
    // ensures the loop reached such a case.
    int split = 0;
    for (int fillers = 0; fillers < 40; ++fillers) {
        SCOPED_TRACE(fillers);
        FormulaPages pages(fillers, 80);
        const bool cut = pages.PageOf(pages.name) != pages.PageOf(pages.picture);
        split += cut ? 1 : 0;
        KeepFormulaNamesWithPictures(pages.document);
        EXPECT_EQ(pages.PageOf(pages.name), pages.PageOf(pages.picture));
        // A break is expected exactly when the name was cut from its picture, so names already on
        // the right page gain none.
        EXPECT_EQ(BreaksBefore(pages.name), cut) << "a break only where the name was cut from its picture";
        EXPECT_FALSE(BreaksBefore(pages.picture));
        EXPECT_FALSE(BreaksBefore(pages.second)) << "a picture right after a picture has no name of its own";
    }
    EXPECT_GT(split, 0) << "some layouts cut a name from its picture before";
}

TEST(PrintPagination, ANameAndPictureTallerThanAPageStayAsTheyFall)
{
    for (int fillers = 0; fillers < 20; ++fillers) {
        SCOPED_TRACE(fillers);
        // The picture alone is a full page tall, so the name and picture cannot share one page;
        // the name keeps its page and gets no break.
        FormulaPages pages(fillers, kPageHeight);
        const int before = pages.PageOf(pages.name);
        KeepFormulaNamesWithPictures(pages.document);
        EXPECT_FALSE(BreaksBefore(pages.name));
        EXPECT_EQ(pages.PageOf(pages.name), before);
    }
}

TEST(PrintPagination, ADocumentWithoutPagesIsLeftAlone)
{
    FormulaPages pages(30, 80);
    // A page height of zero means the document is not paginated, so the pass must add no break.
    pages.document.setPageSize(QSizeF(400, 0));
    KeepFormulaNamesWithPictures(pages.document);
    EXPECT_FALSE(BreaksBefore(pages.name));
}

}  // namespace
