/*
 * Checks that ToolTipLines wraps a string into lines joined by '\n', none longer than the given
 * column count, breaking at spaces and cutting any run of other characters wider than the columns.
 * The parameterised rows pin exact outputs for edge cases, and the last test runs a long formula
 * source at the default width kToolTipColumns.
 */
#include "platform/richedit/ToolTipLines.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

namespace {

struct Row {
    const char* name;
    QString text;
    int columns;
    QString lines;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class ToolTipLinesOf : public testing::TestWithParam<Row> {};

TEST_P(ToolTipLinesOf, BreaksAtSpacesWithinTheColumns)
{
    const Row& row = GetParam();
    const QString lines = ToolTipLines(row.text, row.columns);
    EXPECT_EQ(lines, row.lines);
    for (const QString& line : lines.split(u'\n')) {
        EXPECT_LE(line.size(), row.columns) << line.toStdString();
    }
}

// In "LongRunIsCut" at 4 columns, "abcdefghij" has no space in reach, so it is cut into abcd, efgh
// and ij, and the space before kl becomes a break.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToolTipLinesOf,
    testing::Values(Row{"ShortStaysWhole", u"F = k\\frac{q_1 q_2}{r^2}"_qs, 60, u"F = k\\frac{q_1 q_2}{r^2}"_qs},
                    Row{"ExactlyTheColumns", u"abcd efgh"_qs, 9, u"abcd efgh"_qs},
                    Row{"BreaksAfterTheLastSpaceInReach", u"aa bb cc dd"_qs, 5, u"aa bb\ncc dd"_qs},
                    Row{"SpaceJustPastTheColumns", u"abcde fg"_qs, 5, u"abcde\nfg"_qs},
                    Row{"LongRunIsCut", u"abcdefghij kl"_qs, 4, u"abcd\nefgh\nij\nkl"_qs},
                    Row{"OwnBreaksKept", u"ab\ncd ef gh"_qs, 5, u"ab\ncd ef\ngh"_qs},
                    Row{"Empty", QString(), 60, QString()}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST(ToolTipLines, ALongFormulaSourceTakesLinesOfAboutSixtyCharacters)
{
    const QString source = u"\\vec{F}_{12} = \\frac{1}{4\\pi\\varepsilon_0}\\,\\frac{q_1 q_2}{r_{12}^2}\\,"
                           u"\\hat{r}_{12}, \\quad k = 8{,}99 \\cdot 10^9 \\, \\frac{\\mathrm{N\\,m^2}}{\\mathrm{C^2}}"_qs;
    const QStringList lines = ToolTipLines(source).split(u'\n');
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), kToolTipColumns);
        EXPECT_GE(line.size(), kToolTipColumns / 3) << "no scrap lines: " << line.toStdString();
    }
    // Joining with spaces gives back the source, so every break replaced exactly one space and no
    // character was lost.
    EXPECT_EQ(lines.join(u' '), source) << "only spaces become breaks";
}

}  // namespace
