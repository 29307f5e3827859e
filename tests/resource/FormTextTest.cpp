/*
 * Tests the text form and the stream walker. ParseFormText turns text into a FormRecord tree,
 * WriteForm encodes the tree, WalkForm decodes a stream back to a tree, and DumpFormText prints it
 * again. The tests cover the round trip over every tag and the byte layout of integers, empty
 * lists and Windows-1250 text. They also check that parse errors name their line and that the
 * nesting limit kMaxNesting holds. The walker must refuse cut, unknown or oversized input, and
 * CountForm's tallies are checked against the same sample.
 */
#include "resource/FormErrors.h"
#include "resource/FormFormat.h"
#include "resource/FormText.h"
#include "resource/FormWalker.h"
#include "resource/FormWriter.h"

#include "support/FormVerdicts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Shows a tree as its text form when an expectation fails.
void PrintTo(const FormRecord& record, std::ostream* os)
{
    *os << '\n' << DumpFormText(record).toStdString();
}

namespace {

// Every tag the stream knows, in the text form.
const char* const kEveryTag = R"(
object MenuGL: TMenuGL
  Small = -11
  Left = 233
  OriginalSize = 14265908
  Huge = 5000000000
  Wide16 = int32(7)
  Caption = 'Wyszukaj według nazwy wzoru'
  Long = 'a very long text that goes on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on and on beyond 255'
  Wide = w'Zażółć'
  Position = poScreenCenter
  Visible = false
  AutoSize = true
  Data = {0A0B0C}
  Font.Style = []
  Styles = [fsBold, fsItalic]
  Image = nil
  Columns = <>
  Numbers = (1 'two' three)
  Ratio = extended(2.5)
  Part = single(0.25)
  Day = date(45000.5)
  Money = currency(123456)
  StoredItems = <
    item
      Name = 'Fale'
    end
    item [3]
      Name = 'Prąd stały'
    end>
  object Panel: TPanel [2]
    inherited Label1: TLabel
    end
  end
end
)";

TEST(FormText, CompilesToAStreamThatWalksBackToTheSameTree)
{
    const FormRecord parsed = ParseFormText(QString::fromUtf8(kEveryTag));
    const QByteArray stream = WriteForm(parsed);
    const FormWalk walk = WalkForm(stream);
    // An endOffset equal to the size means the walker used every byte; a shorter walk would leave
    // trailing data unread.
    EXPECT_EQ(walk.endOffset, stream.size());
    EXPECT_EQ(walk.root, parsed);
    // Dumping and parsing again gives the same tree, so the text form also round-trips.
    EXPECT_EQ(ParseFormText(DumpFormText(walk.root)), parsed);
}

TEST(FormText, IntegersTakeTheSmallestTagThatHoldsThem)
{
    struct Case {
        const char* value;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"-11", QByteArray("\x02\xF5", 2)},
        {"233", QByteArray("\x03\xE9\x00", 3)},
        {"14265908", QByteArray("\x04\x34\xAE\xD9\x00", 5)},
        {"127", QByteArray("\x02\x7F", 2)},
        {"-129", QByteArray("\x03\x7F\xFF", 3)},
        {"int32(1)", QByteArray("\x04\x01\x00\x00\x00", 5)},
    };
    for (const Case& c : cases) {
        const QByteArray stream =
            WriteForm(ParseFormText(QStringLiteral("object A: T V = %1 end").arg(QLatin1String(c.value))));
        // The value starts after "TPF0" and three one-letter short strings, T, A and V, at 2 bytes
        // each: offset 4 + 2 + 2 + 2 = 10. Values go low byte first: 233 is E9 00 and -129 is 7F
        // FF. 127 still fits one byte after the tag, while -129 does not.
        EXPECT_EQ(stream.mid(4 + 2 + 2 + 2, c.encoded.size()), c.encoded) << c.value;
    }
}

TEST(FormText, EmptyCollectionsAndSetsAreATagAndAZero)
{
    const QByteArray stream = WriteForm(ParseFormText(QStringLiteral("object A: T C = <> S = [] end")));
    // An empty collection or set is written as its name, its tag and a single zero that ends it.
    EXPECT_TRUE(stream.contains(QByteArray("\x01" "C\x0E\x00", 4)));
    EXPECT_TRUE(stream.contains(QByteArray("\x01" "S\x0B\x00", 4)));
}

TEST(FormText, TextIsWrittenInWindows1250)
{
    const QByteArray stream = WriteForm(ParseFormText(QStringLiteral("object A: T N = 'Prąd stały' end")));
    // Each Polish letter is written as a single byte of that code page.
    EXPECT_TRUE(stream.contains("Pr\xB9" "d sta\xB3y"));
}

TEST(FormText, MistakesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message begins with the line where the mistake is found. A character with no
    // Windows-1250 byte, such as π, is a parse error rather than a lossy write.
    const Case cases[] = {
        {"object A: T\n  V = ]\nend", "line 2: expected a value"},
        {"object A: T\n  V = 'open\nend", "line 2: unterminated string"},
        {"object A: T\n  N = 'π'\nend", "line 2: 'π' cannot be written in Windows-1250"},
        {"object A: T\nend\nend", "line 3: text after the last 'end'"},
        {"object A T end", "line 1: expected ':'"},
    };
    for (const Case& c : cases) {
        try {
            ParseFormText(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
}

// Records one per line, each the only child of the one before.
QString NestedRecordsText(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i) {
        text += QStringLiteral("object R%1: T\n").arg(i);
    }
    // Every record opens on its own line, so the first one past the limit is on line kMaxNesting +
    // 1.
    return text + QStringLiteral("end\n").repeated(depth);
}

QString NestedListsText(int depth)
{
    return QStringLiteral("object A: T\nV = ") + QString(depth, u'(') + QString(depth, u')') + QStringLiteral("\nend");
}

TEST(FormText, NestsAsDeepAsTheReaderAllowsAndNoDeeper)
{
    const FormRecord deepest = ParseFormText(NestedRecordsText(kMaxNesting));
    EXPECT_EQ(WalkForm(WriteForm(deepest)).root, deepest);
    // One list fewer than records fits: kMaxNesting - 1 lists in the root parse, while kMaxNesting
    // lists are refused.
    const FormRecord deepestList = ParseFormText(NestedListsText(kMaxNesting - 1));
    EXPECT_EQ(WalkForm(WriteForm(deepestList)).root, deepestList);

    const QString tooDeep = QStringLiteral("nested deeper than %1 levels").arg(kMaxNesting);
    struct Case {
        QString text;
        int line;
    };
    // The error stops at the first level past the limit, so 1000 and 20000 records name the same
    // line. "f(" repeated with nothing closed also fails on depth, before the text runs out.
    const Case cases[] = {
        {NestedRecordsText(kMaxNesting + 1), kMaxNesting + 1},
        {NestedRecordsText(1000), kMaxNesting + 1},
        {NestedRecordsText(20000), kMaxNesting + 1},
        {NestedListsText(kMaxNesting), 2},
        {NestedListsText(20000), 2},
        {QStringLiteral("object A: T\nV = ") + QStringLiteral("f(").repeated(20000), 2},
    };
    for (const Case& c : cases) {
        try {
            ParseFormText(c.text);
            ADD_FAILURE() << "parsed " << c.text.size() << " characters";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("line %1: ").arg(c.line) + tooDeep);
        }
    }
}

TEST(FormWalkerInput, EveryTruncationFailsWithAClearError)
{
    const QByteArray stream = WriteForm(ParseFormText(QString::fromUtf8(kEveryTag)));
    for (qsizetype cut = 0; cut < stream.size(); ++cut) {
        try {
            WalkForm(stream.left(cut));
            ADD_FAILURE() << "walked a stream cut at " << cut;
        } catch (const EStreamError& error) {
            // Each cut must end in an EStreamError whose message is a grammar failure, never in a
            // walk that succeeds.
            EXPECT_TRUE(IsGrammarFailure(error.Message()))
                << error.Message().toStdString();
        }
    }
}

TEST(FormWalkerInput, EveryUnknownTagIsRefused)
{
    const QByteArray stream = WriteForm(ParseFormText(QStringLiteral("object A: T V = 5 end")));
    // Adding 2 skips the name's length byte and the V, landing on the value's tag.
    const qsizetype tagAt = stream.indexOf("\x01V\x02") + 2;
    // Every byte value from kValueTypeCount to 255 is tried as the tag.
    for (int tag = kValueTypeCount; tag < 256; ++tag) {
        QByteArray changed = stream;
        changed[tagAt] = static_cast<char>(tag);
        EXPECT_THROW(WalkForm(changed), EReadError) << tag;
    }
}

TEST(FormWalkerInput, HugeLengthsAndDeepListsAreRefusedWithoutAllocating)
{
    QByteArray binary = WriteForm(ParseFormText(QStringLiteral("object A: T D = {00} end")));
    // The binary's length of 1 becomes 7FFFFFFF while only one byte follows, and the walker must
    // refuse it.
    binary.replace(QByteArray("\x0A\x01\x00\x00\x00", 5), QByteArray("\x0A\xFF\xFF\xFF\x7F", 5));
    EXPECT_THROW(WalkForm(binary), EStreamError);

    QByteArray wide = WriteForm(ParseFormText(QStringLiteral("object A: T W = w'ab' end")));
    wide.replace(QByteArray("\x12\x02\x00\x00\x00", 5), QByteArray("\x12\xFF\xFF\xFF\x7F", 5));
    EXPECT_THROW(WalkForm(wide), EStreamError);

    // The short strings T, A and L form the root head and a property name; the 100000 bytes that
    // follow open lists one inside another.
    QByteArray lists = "TPF0\x01T\x01" "A\x01L" + QByteArray(100000, '\x01');
    EXPECT_THROW(WalkForm(lists), EStreamError);
}

TEST(FormWalker, CountsRecordsValuesItemsAndBinaries)
{
    const FormStats stats = CountForm(ParseFormText(QString::fromUtf8(kEveryTag)));
    // There are three records: MenuGL, Panel and Label1. The only binary value is Data.
    EXPECT_EQ(stats.records, 3);
    EXPECT_EQ(stats.collectionItems, 2);
    EXPECT_EQ(stats.binaryValues, 1);
    EXPECT_EQ(stats.valuesByTag[vaInt8], 2);        // Small, and the list's 1
    EXPECT_EQ(stats.valuesByTag[vaCollection], 2);  // Columns, StoredItems
    EXPECT_EQ(stats.valuesByTag[vaString], 4);      // Caption, the list's 'two', the two names
    EXPECT_EQ(stats.valuesByTag[vaLString], 1);
    EXPECT_EQ(stats.values, 27);
}

}  // namespace
