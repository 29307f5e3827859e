// The committed documents as the viewer reads them: every formula picture brings its
// MathML and its Polish reading along with its LaTeX, decoded as the generator meant.

#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RtfReader.h"
#include "richedit/RtfFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

// Uses EXPECT and not ASSERT because gtest's ASSERT macros return and so cannot be used in a
// function that returns a value. After a failure the caller still gets a list to loop over.
std::vector<QTextCharFormat> FormulaPictures(const QString& fileName)
{
    QFile file(QDir(QStringLiteral(KALVENTO_DOCUMENTS_DIR)).filePath(fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    RtfDocument document;
    EXPECT_TRUE(ReadRtf(file.readAll(), document, RtfReadOptions{}));
    return fixtures::Pictures(document);
}

TEST(FormulaPictureTexts, EveryFormulaCarriesItsMathMLAndAReadingInWords)
{
    const QStringList topics =
        QDir(QStringLiteral(KALVENTO_DOCUMENTS_DIR)).entryList({"*.rtf"}, QDir::Files | QDir::CaseSensitive);
    ASSERT_EQ(topics.size(), 17);
    int formulas = 0;
    for (const QString& topic : topics) {
        for (const QTextCharFormat& picture : FormulaPictures(topic)) {
            ++formulas;
            // formulas counts across all topics, so the number in each message is global and not
            // per topic.
            const QString where = topic + QStringLiteral(" picture %1").arg(formulas);
            EXPECT_FALSE(PictureAltText(picture).isEmpty()) << where.toStdString();
            EXPECT_TRUE(PictureMathML(picture).startsWith(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\""))
                << where.toStdString();
            EXPECT_TRUE(PictureMathML(picture).endsWith(u"</math>")) << where.toStdString();
            const QString reading = PictureReading(picture);
            EXPECT_TRUE(reading.endsWith(u'.')) << where.toStdString();
            // No backslash, brace, underscore or caret may remain, so any LaTeX left in a reading
            // fails the row.
            EXPECT_FALSE(reading.contains(QRegularExpression(QStringLiteral("[\\\\{}_^]")))) << where.toStdString();
        }
    }
    // The total over all seventeen topics; it equals the sum of the per-topic counts in
    // ProgramContentTest.
    EXPECT_EQ(formulas, 126);
}

TEST(FormulaPictureTexts, PolishLettersOfAReadingAndGreekOnesOfTheMathMLSurviveTheDocument)
{
    const std::vector<QTextCharFormat> pictures = FormulaPictures(QStringLiteral("Elektrostatyka.rtf"));
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(PictureReading(pictures[0]).startsWith(
        u"F równa się: jeden przez cztery pi epsilon zero epsilon r, razy moduł z q jeden q dwa, przez r kwadrat. "
        u"k równa się"));
    // the MathML stays 7-bit: pi as a character reference, for an XML reader to resolve
    EXPECT_TRUE(PictureMathML(pictures[0]).contains(u"<mi>&#x3C0;</mi>"));
}

}  // namespace
