// The committed outlines against the committed documents: every formula picture has
// one, Qt's SVG renderer draws it, and its ink lands where the bitmap's ink is (the
// outline is framed as its bitmap is); no outline is left that no picture names.

#include "platform/richedit/FormulaOutlines.h"
#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RtfReader.h"
#include "richedit/RtfFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// The box of the pixels with any ink worth seeing: the bitmap's font is drawn a little
// heavier than the outline, so mid grey would find thin serifs in one and not the other.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 224) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

class CommittedOutlines : public testing::Test {
protected:
    CommittedOutlines() { FormulaOutlines::Shared().SetFolder(QStringLiteral(KALVENTO_OUTLINES_DIR)); }
    ~CommittedOutlines() override { FormulaOutlines::Shared().SetFolder(QStringLiteral(":/formulas")); }
};

TEST_F(CommittedOutlines, EveryFormulaHasOneDrawnWhereItsBitmapsInkIs)
{
    const QDir documents(QStringLiteral(KALVENTO_DOCUMENTS_DIR));
    const QStringList topics = documents.entryList({"*.rtf"}, QDir::Files | QDir::CaseSensitive);
    ASSERT_EQ(topics.size(), 17);
    QSet<QString> named;
    for (const QString& topic : topics) {
        QFile file(documents.filePath(topic));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << topic.toStdString();
        RtfDocument document;
        ASSERT_TRUE(ReadRtf(file.readAll(), document, RtfReadOptions{}));
        LoadAllPictures(document);
        for (const QTextCharFormat& picture : fixtures::Pictures(document)) {
            const QString latex = PictureAltText(picture);
            const std::string where = topic.toStdString() + ": " + latex.toStdString();
            named.insert(OutlineKey(latex));
            ASSERT_NE(FormulaOutlines::Shared().Find(latex), nullptr) << where;
            const QImage bitmap = document.resource(QTextDocument::ImageResource,
                                                    QUrl(picture.toImageFormat().name())).value<QImage>();
            ASSERT_FALSE(bitmap.isNull()) << where;
            const QRect bitmapInk = InkBox(bitmap.convertToFormat(QImage::Format_RGB32));
            const QRect outlineInk = InkBox(FormulaOutlines::Shared().Drawn(latex, bitmap.size()));
            ASSERT_FALSE(outlineInk.isEmpty()) << where;
            // dvipng's box and dvisvgm's exact one differ by under a pixel on each side.
            EXPECT_LE(std::abs(outlineInk.left() - bitmapInk.left()), 2) << where;
            EXPECT_LE(std::abs(outlineInk.right() - bitmapInk.right()), 2) << where;
            EXPECT_LE(std::abs(outlineInk.top() - bitmapInk.top()), 2) << where;
            EXPECT_LE(std::abs(outlineInk.bottom() - bitmapInk.bottom()), 2) << where;
        }
    }
    const QStringList files = QDir(QStringLiteral(KALVENTO_OUTLINES_DIR)).entryList({"*.svg"}, QDir::Files);
    for (const QString& file : files) {
        EXPECT_TRUE(named.contains(file.chopped(4))) << file.toStdString() << " is no formula's outline";
    }
    EXPECT_EQ(files.size(), named.size());
}

}  // namespace
