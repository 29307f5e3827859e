// Stored bytes come from the program file; whatever they hold, a bad item must give a
// clear error and leave the item as it was.
#include "StoreTestSupport.h"

#include "store/ZlibStreams.h"

#include <gtest/gtest.h>

namespace {

// Holds a code-page header and a run of 4000 bytes; it is shared by the truncation cases.
const QByteArray kDocument = "{\\rtf1\\ansi\\ansicpg1250 " + QByteArray(4000, 'f') + "}";

// A zlib stream whose framing claims a length that the data does not back.
struct BadContent {
    const char* name;
    QByteArray stored;
};

void PrintTo(const BadContent& row, std::ostream* os)
{
    *os << row.name;
}

class CorruptStoredBytes : public testing::TestWithParam<BadContent> {};

// Each row becomes the stored bytes of a read item at clMax. Opening, unpacking and recompressing
// must each throw EDecompressionError and leave the level and stored bytes unchanged.
TEST_P(CorruptStoredBytes, FailToExpandAndLeaveTheItemAsItWas)
{
    TDane store;
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, GetParam().stored, 1000);
    const QByteArray before = item->Content().Bytes();

    EXPECT_THROW(item->OpenContent(), EDecompressionError);
    EXPECT_EQ(item->Compression(), clMax);
    EXPECT_EQ(item->Content().Bytes(), before);

    // Wherever the destination stands, over its bytes, at their end or past it, a
    // failed expansion leaves what it held and where it stood.
    for (const qint64 position : {0, 5, 16, 20}) {
        TMemoryStream destination(QByteArray("keep these bytes"));
        destination.SetPosition(position);
        EXPECT_THROW(item->UnpackTo(&destination), EDecompressionError);
        EXPECT_EQ(destination.Bytes(), QByteArray("keep these bytes")) << "at " << position;
        EXPECT_EQ(destination.Position(), position);
    }

    // Changing the level must expand the bytes first, so it fails the same way without taking the
    // new level.
    EXPECT_THROW(item->SetCompression(clFastest), EDecompressionError);
    EXPECT_EQ(item->Compression(), clMax);
    EXPECT_EQ(item->Content().Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Store, CorruptStoredBytes,
    testing::Values(BadContent{"NotZlib", QByteArray("this is not a zlib stream")},
                    BadContent{"ZlibHeaderOnly", QByteArray("\x78\xda", 2)},
                    BadContent{"PresetDictionary", QByteArray("\x78\xbb\x00\x00\x00\x01", 6)},
                    BadContent{"NotDeflate", QByteArray("\x77\x85\x00\x00\x00\x01", 6)},
                    BadContent{"CutInTheMiddle", CompressedDocument(kDocument).left(40)},
                    BadContent{"EndsBeforeTheClaimedLength", ZlibOf(Framed(100, "only ten b"))},
                    BadContent{"NegativeLength", ZlibOf(Framed(-1, "abc"))},
                    BadContent{"ClaimsTwoGigabytes", ZlibOf(Framed(0x7fffffff, QByteArray(100, 'x')))},
                    BadContent{"LengthFieldCut", ZlibOf(Framed(5, "")).left(4)}),
    [](const testing::TestParamInfo<BadContent>& row) { return std::string(row.param.name); });

// Every proper prefix of a valid stream must be refused. The count check means no cut opens, not
// even as the right document.
TEST(CorruptStoredBytes, EveryTruncationFailsCleanly)
{
    const QByteArray stored = CompressedDocument(kDocument);
    int failures = 0;
    // Cuts run from 1 byte up to all but the last byte.
    for (qsizetype cut = 1; cut < stored.size(); ++cut) {
        TDane store;
        TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, stored.left(cut), 1000);
        try {
            EXPECT_EQ(item->OpenContent()->Bytes(), kDocument) << "cut at " << cut;
        } catch (const EDecompressionError&) {
            ++failures;
            EXPECT_EQ(item->Compression(), clMax);
            EXPECT_EQ(item->Content().Bytes(), stored.left(cut));
        }
    }
    EXPECT_EQ(failures, stored.size() - 1);
}

struct BadValue {
    const char* name;
    QByteArray value;
};

void PrintTo(const BadValue& row, std::ostream* os)
{
    *os << row.name;
}

class CorruptStoredItemValue : public testing::TestWithParam<BadValue> {};

TEST_P(CorruptStoredItemValue, FailsWithAReadErrorAndKeepsTheContent)
{
    TDaneItem item;
    TMemoryStream source(QByteArray("kept"));
    // PackFrom gives the item real content, so the test can show a failed read leaves it in place.
    item.PackFrom(&source);
    const QByteArray before = item.Content().Bytes();

    // A value is a little-endian 4-byte length, then that many bytes. The rows break it: fewer
    // than 4 bytes, fewer than the length, or a length of -1 or 0x7fffffff.
    TMemoryStream value(GetParam().value);
    try {
        item.ReadStoredItem(value);
        FAIL() << "accepted";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream read error"));
    }
    EXPECT_EQ(item.Content().Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Store, CorruptStoredItemValue,
    testing::Values(BadValue{"Empty", QByteArray()}, BadValue{"ShorterThanTheLengthField", QByteArray("\x05\0", 2)},
                    BadValue{"ShorterThanTheLength", QByteArray("\x05\0\0\0abcd", 8)},
                    BadValue{"NegativeLength", QByteArray("\xff\xff\xff\xff" "abcd", 8)},
                    BadValue{"HugeLength", QByteArray("\xff\xff\xff\x7f" "abcd", 8)}),
    [](const testing::TestParamInfo<BadValue>& row) { return std::string(row.param.name); });

}  // namespace
