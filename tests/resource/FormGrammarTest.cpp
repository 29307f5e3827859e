// The reader and the walker decode the same grammar: for bytes that break it, both
// stop with the same message, and what one accepts the other does too.
#include "support/FormVerdicts.h"

#include "resource/FormFormat.h"

#include <gtest/gtest.h>

namespace {

// Prefixes the text with a single length byte. The text must be shorter than 256 bytes, because
// char(text.size()) keeps only the low byte.
QByteArray Short(const QByteArray& text)
{
    return char(text.size()) + text;
}

QByteArray RootHead()
{
    // The root's object name is F, which is why property errors read "Error reading F.V".
    return QByteArray("TPF0") + Short("TTestForm") + Short("F");
}

// depth records, the root included, each the only child of the one before.
QByteArray NestedRecords(int depth, bool closed)
{
    // The zero after the root ends its property list, so the records that follow are its children.
    QByteArray stream = RootHead() + '\0';
    for (int i = 1; i < depth; ++i) {
        stream += Short("TWidget") + Short("W" + QByteArray::number(i)) + '\0';
    }
    // Each record needs one more zero to end its children, so closing depth records takes depth
    // zeros.
    return closed ? stream + QByteArray(depth, '\0') : stream;
}

// The root's property "V" holding depth lists, each the only element of the one before.
QByteArray NestedLists(int depth, bool closed)
{
    const QByteArray stream = RootHead() + Short("V") + QByteArray(depth, char(vaList));
    // After the depth zeros that end the lists, two more zeros end the root's properties and its
    // children.
    return closed ? stream + QByteArray(depth, '\0') + QByteArray(2, '\0') : stream;
}

// Collections whose one item holds the next collection.
QByteArray NestedCollections(int depth, bool closed)
{
    QByteArray stream = RootHead() + Short("C");
    for (int i = 0; i < depth; ++i) {
        // Each level is a collection tag, the list tag that opens its one item, and that item's
        // property C; the innermost C is nil.
        stream += QByteArray(1, char(vaCollection)) + char(vaList) + Short("C");
    }
    stream += char(vaNil);
    // Each level is closed by two zeros, one ending the item and one ending the collection. For
    // example, depth 3 takes six zeros before the root's two.
    return closed ? stream + QByteArray(2 * depth, '\0') + QByteArray(2, '\0') : stream;
}

struct GrammarCase {
    const char* name;
    QByteArray stream;
    const char16_t* message;  // empty: the stream is taken whole
};

// Lets gtest print a row by its name rather than by its bytes.
void PrintTo(const GrammarCase& row, std::ostream* os)
{
    *os << row.name;
}

class FormGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(FormGrammar, ReaderAndWalkerStopWithTheSameMessage)
{
    // Each row's stream goes to both decoders, and both must give exactly this message, which is
    // empty when they accept.
    const QString expected = QString::fromUtf16(GetParam().message);
    EXPECT_EQ(WalkerVerdict(GetParam().stream).toStdString(), expected.toStdString());
    EXPECT_EQ(ReaderVerdict(GetParam().stream).toStdString(), expected.toStdString());
}

// The root with no properties, followed by the header of its child Panel; each case appends
// Panel's properties.
const QByteArray kPanel = RootHead() + '\0' + Short("TWidget") + Short("Panel");
// A store whose one item the stream ends inside of.
const QByteArray kStoreItem = RootHead() + '\0' + Short("TDane") + Short("Dane") + Short("StoredItems") +
                              char(vaCollection) + char(vaList) + Short("Compression") + char(vaIdent) + Short("clMax");

// kMaxNesting records are accepted and one more is refused with the format error. For lists and
// collections, the message depends on how the over-deep stream ends: a closed stream gives the
// value error, a cut stream gives the read error, and a trailing stray byte gives the format
// error. A length with every bit set is refused with the read error, like lengths longer than the
// stream. In StoredItemCut the binary declares 16 bytes while only six follow, and the failure is
// reported at Dane.StoredItems. Row names become the test names, so each must be unique.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FormGrammar,
    testing::Values(
        GrammarCase{"RecordsAtTheLimit", NestedRecords(kMaxNesting, true), u""},
        GrammarCase{"RecordsOneTooDeep", NestedRecords(kMaxNesting + 1, true), u"Invalid stream format"},
        GrammarCase{"RecordsDeepAndClosed", NestedRecords(100000, true), u"Invalid stream format"},
        GrammarCase{"RecordsDeepAndUnclosed", NestedRecords(100000, false), u"Stream read error"},
        GrammarCase{"ListsDeepAndClosed", NestedLists(100000, true), u"Error reading F.V: Invalid property value"},
        GrammarCase{"ListsOneTooDeep", NestedLists(kMaxNesting, true), u"Error reading F.V: Invalid property value"},
        GrammarCase{"ListsDeepAndUnclosed", NestedLists(100000, false), u"Error reading F.V: Stream read error"},
        GrammarCase{"CollectionsDeepAndClosed", NestedCollections(50000, true),
                    u"Error reading F.C: Invalid property value"},
        GrammarCase{"CollectionsDeepAndUnclosed", NestedCollections(50000, false),
                    u"Error reading F.C: Stream read error"},
        GrammarCase{"TooDeepThenBrokenTag", NestedLists(100, false) + char(30),
                    u"Error reading F.V: Invalid stream format"},
        GrammarCase{"ChildPositionNotAnInteger",
                    RootHead() + '\0' + char(kRecordPrefix | rfChildPosition) + char(vaString) + Short("x"),
                    u"Invalid stream format"},
        GrammarCase{"ChildPositionCut", RootHead() + '\0' + char(kRecordPrefix | rfChildPosition) + char(vaInt16),
                    u"Stream read error"},
        GrammarCase{"ItemWithoutItsOpener", kPanel + Short("Columns") + char(vaCollection) + char(vaInt8) + '\0' + '\0',
                    u"Error reading Panel.Columns: Invalid stream format"},
        GrammarCase{"UnknownTag", kPanel + Short("Count") + char(kValueTypeCount),
                    u"Error reading Panel.Count: Invalid stream format"},
        GrammarCase{"EndsBeforeTheValue", kPanel + Short("Count"), u"Error reading Panel.Count: Stream read error"},
        GrammarCase{"ValueCut", kPanel + Short("Count") + char(vaInt32) + "\x01\x02",
                    u"Error reading Panel.Count: Stream read error"},
        GrammarCase{"StringCut", kPanel + Short("Caption") + char(vaString) + "\x05" "abc",
                    u"Error reading Panel.Caption: Stream read error"},
        GrammarCase{"SetCut", kPanel + Short("Font.Style") + char(vaSet) + Short("fsBold") + "\x06" "fsIt",
                    u"Error reading Panel.Font.Style: Stream read error"},
        GrammarCase{"BinaryLongerThanTheStream", kPanel + Short("Data") + char(vaBinary) + "\xFF\xFF\xFF\x7F",
                    u"Error reading Panel.Data: Stream read error"},
        GrammarCase{"WideStringLongerThanTheStream", kPanel + Short("Caption") + char(vaWString) + "\xFF\xFF\xFF\x7F",
                    u"Error reading Panel.Caption: Stream read error"},
        GrammarCase{"NegativeLength", kPanel + Short("Caption") + char(vaLString) + "\xFF\xFF\xFF\xFF",
                    u"Error reading Panel.Caption: Stream read error"},
        GrammarCase{"StoredItemCut",
                    kStoreItem + Short("StoredItem") + char(vaBinary) + QByteArray("\x10\0\0\0\x0C\0\0\0\x78\xDA", 10),
                    u"Error reading Dane.StoredItems: Stream read error"},
        GrammarCase{"CollectionItemCut", kStoreItem, u"Error reading Dane.StoredItems: Stream read error"}),
    [](const testing::TestParamInfo<GrammarCase>& row) { return std::string(row.param.name); });

}  // namespace
