// A paragraph holds no unbroken run longer than the layout copes with; ordinary text
// is left exactly as it was read.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/ParagraphBounds.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// The zero-width space that BoundParagraphs inserts where a run reaches the bound.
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
    // toRawText keeps paragraph ends as U+2029, so each '\n' of the expected text is mapped to
    // that before comparing.
    EXPECT_EQ(document.toRawText(), QString(GetParam().expected).replace(u'\n', QChar::ParagraphSeparator));
}

// A run of exactly the bound, which needs no break.
const QString kRun = Run(kMaxUnbrokenRun);

// For ALongerRunBreaksAtEveryBound, with B the bound: the run of 2B + 2 letters gets a break after
// letter B and after letter 2B, leaving "bc" after the second break.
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

TEST(ParagraphBounds, BothReadersBoundTheirDocuments)
{
    // A run across formats is one run all the same.
    const QByteArray word = QByteArray(700, 'x');
    // The same 1400 letters are read once as RTF with the second half in a bold group and once as
    // plain bytes. The break must fall at the bound in both, ignoring the format change.
    for (const QByteArray& bytes : {fixtures::Document(word + "{\\b " + word + "}"), word + word}) {
        TRxRichEdit viewer;
        TMemoryStream stream(bytes);
        viewer.Lines().LoadFromStream(&stream);
        // The first 20 bytes tell which of the two inputs failed.
        EXPECT_EQ(PositionText(*viewer.Document()).indexOf(kBreak), kMaxUnbrokenRun) << bytes.left(20).data();
    }
}

}  // namespace
