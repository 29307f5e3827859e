// A paragraph holds no unbroken run longer than the layout copes with, and no more
// pictures; ordinary text is left exactly as it was read.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/ParagraphBounds.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

constexpr QChar kBreak(0x200B);

QString Run(qsizetype length, QChar c = u'a')
{
    return QString(length, c);
}

struct BoundCase {
    const char* name;
    QString text;
    QString expected;
};

void PrintTo(const BoundCase& row, std::ostream* os)
{
    *os << row.name;
}

class ParagraphBound : public testing::TestWithParam<BoundCase> {};

TEST_P(ParagraphBound, BreaksOnlyRunsPastTheBound)
{
    QTextDocument document;
    QTextCursor(&document).insertText(GetParam().text);
    BoundParagraphs(document);
    EXPECT_EQ(document.toRawText(), QString(GetParam().expected).replace(u'\n', QChar::ParagraphSeparator));
}

const QString kRun = Run(kMaxUnbrokenRun);

INSTANTIATE_TEST_SUITE_P(
    Richedit, ParagraphBound,
    testing::Values(
        BoundCase{"OrdinaryTextIsLeftAlone", u"Prędkość v = s / t, czyli droga przez czas."_qs,
                  u"Prędkość v = s / t, czyli droga przez czas."_qs},
        BoundCase{"ARunOfExactlyTheBound", kRun + u' ' + kRun, kRun + u' ' + kRun},
        BoundCase{"ALongerRunBreaksAtEveryBound", kRun + kRun + u"bc"_qs, kRun + kBreak + kRun + kBreak + u"bc"_qs},
        BoundCase{"ASpaceOrALineBreakStartsARunAnew", kRun + u"\u2028"_qs + kRun + u'\t' + kRun,
                  kRun + u"\u2028"_qs + kRun + u'\t' + kRun},
        BoundCase{"EachParagraphCountsOnItsOwn", kRun + u'\n' + kRun + u'b', kRun + u'\n' + kRun + kBreak + u'b'}),
    fixtures::RowName());

TEST(ParagraphBounds, AParagraphOfPicturesIsSplitEveryBound)
{
    const int count = 2 * kMaxParagraphPictures + 10;
    QByteArray body = "a";
    for (int i = 0; i < count; ++i) {
        body += fixtures::FormulaPict(2, 2, 30, 30);
    }
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document(body + "b"));
    viewer.Lines().LoadFromStream(&stream);
    const QTextDocument& document = *viewer.Document();
    std::vector<int> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        pictures.push_back(static_cast<int>(block.text().count(QChar::ObjectReplacementCharacter)));
    }
    EXPECT_EQ(pictures, (std::vector<int>{kMaxParagraphPictures, kMaxParagraphPictures, 10}));
    EXPECT_EQ(fixtures::Pictures(document).size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(document.begin().text().startsWith(u'a'));
    EXPECT_TRUE(document.lastBlock().text().endsWith(u'b'));
}

TEST(ParagraphBounds, BothReadersBoundTheirDocuments)
{
    // A run across formats is one run all the same.
    const QByteArray word = QByteArray(700, 'x');
    for (const QByteArray& bytes : {fixtures::Document(word + "{\\b " + word + "}"), word + word}) {
        TRxRichEdit viewer;
        TMemoryStream stream(bytes);
        viewer.Lines().LoadFromStream(&stream);
        EXPECT_EQ(PositionText(*viewer.Document()).indexOf(kBreak), kMaxUnbrokenRun) << bytes.left(20).data();
    }
}

}  // namespace
