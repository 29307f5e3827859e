// A stored byte changed anywhere must never open as a different document: the zlib
// trailer's Adler-32 is compared whenever the stream carries it, and a failed
// expansion leaves both the item and the destination as they were.
#include "StoreTestSupport.h"

#include "store/ZlibStreams.h"

#include <gtest/gtest.h>

namespace {

// Varied text, so that a changed byte inside a compressed block changes literals.
QByteArray VariedDocument()
{
    QByteArray document = "{\\rtf1\\ansi\\ansicpg1250 ";
    for (int i = 0; i < 400; ++i) {
        document += "Wzor " + QByteArray::number(i * 7919 % 1013) + " F=ma; ";
    }
    return document + "}";
}

const QByteArray kDocument = VariedDocument();

QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
    return bytes;
}

// A stored (level 0) block copies the document verbatim after a 2-byte zlib header,
// the block's 1-byte type and its 4 length bytes: only the checksum can tell.
constexpr qsizetype kStoredBlockData = 2 + 1 + 4;

struct ChecksumRow {
    const char* name;
    QByteArray stored;
    const char* message;  // nullptr: the document opens whole
};

void PrintTo(const ChecksumRow& row, std::ostream* os)
{
    *os << row.name;
}

class StoredChecksum : public testing::TestWithParam<ChecksumRow> {};

TEST_P(StoredChecksum, DecidesWhetherTheDocumentOpens)
{
    const ChecksumRow& row = GetParam();
    TDane store;
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, row.stored, static_cast<qint32>(kDocument.size()));
    if (row.message == nullptr) {
        EXPECT_EQ(item->OpenContent()->Bytes(), kDocument);
        return;
    }
    try {
        item->OpenContent();
        FAIL() << "opened";
    } catch (const EDecompressionError& error) {
        EXPECT_EQ(error.Message(), QString::fromLatin1(row.message));
    }
    EXPECT_EQ(item->Compression(), clMax);
    EXPECT_EQ(item->Content().Bytes(), row.stored);
}

const QByteArray kCompressed = CompressedDocument(kDocument);
const QByteArray kStoredBlocks = CompressedDocument(kDocument, Z_NO_COMPRESSION);

INSTANTIATE_TEST_SUITE_P(
    Store, StoredChecksum,
    testing::Values(
        ChecksumRow{"Intact", kCompressed, nullptr},
        ChecksumRow{"FlippedTrailer", Flipped(kCompressed, kCompressed.size() - 2),
                    "Decompression error: incorrect data check"},
        ChecksumRow{"FlippedByteInAStoredBlock", Flipped(kStoredBlocks, kStoredBlockData + 4 + 100),
                    "Decompression error: incorrect data check"},
        ChecksumRow{"FlippedByteInACompressedBlock", Flipped(kCompressed, kCompressed.size() * 2 / 3),
                    "Decompression error: incorrect data check"},
        ChecksumRow{"TrailerMissing", kCompressed.chopped(4), nullptr},
        ChecksumRow{"TrailerHalfMissing", kCompressed.chopped(2), nullptr},
        ChecksumRow{"StoredBlocksTrailerMissing", kStoredBlocks.chopped(4), nullptr}),
    [](const testing::TestParamInfo<ChecksumRow>& row) { return std::string(row.param.name); });

// Only a change among the last bytes of the deflate data can escape: it may make the
// stream run on into its trailer as if that were data, which then looks like a stream
// cut off before its trailer, and those are accepted as zlib accepts them.
constexpr qsizetype kUncheckableTail = 8;

TEST(StoredChecksum, NoChangedByteBeforeTheLastFewOpensAsAnotherDocument)
{
    for (const QByteArray& stored : {kCompressed, kStoredBlocks}) {
        int failures = 0;
        for (qsizetype at = 0; at < stored.size() - kUncheckableTail; ++at) {
            TDane store;
            TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, Flipped(stored, at), 1000);
            try {
                EXPECT_EQ(item->OpenContent()->Bytes(), kDocument) << "changed at " << at;
            } catch (const EDecompressionError&) {
                ++failures;
            }
        }
        EXPECT_EQ(failures, stored.size() - kUncheckableTail);
    }
}

// The expanded bytes of a stored item: N as a 4-byte length, then what follows it.
// A stream may expand to more than the document: the bytes beyond it are not the
// document's, but the checksum covers them, so a change there fails too.
QByteArray CompressedWithTail(const QByteArray& document, const QByteArray& tail)
{
    return ZlibOf(Framed(static_cast<qint32>(document.size()), document + tail), Z_NO_COMPRESSION);
}

TEST(StoredChecksum, BytesBeyondTheDocumentAreCheckedButNotKept)
{
    const QByteArray tail(3000, 't');
    const QByteArray stored = CompressedWithTail(kDocument, tail);
    {
        TDane store;
        TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, stored, static_cast<qint32>(kDocument.size()));
        EXPECT_EQ(item->OpenContent()->Bytes(), kDocument);
    }
    TDane store;
    TDaneItem* item =
        AddReadItem(store, QStringLiteral("Fale"), clMax, Flipped(stored, stored.size() - 100), static_cast<qint32>(kDocument.size()));
    EXPECT_THROW(item->OpenContent(), EDecompressionError);
}

TEST(StoredSizeLimit, AStreamThatExpandsPastTheLimitFailsWhileRunningToItsEnd)
{
    const QByteArray stored = CompressedWithTail("abc", QByteArray(5000, 'x'));
    Inflater inflater(std::span<const char>(stored.constData(), static_cast<std::size_t>(stored.size())));
    char header[4];
    inflater.ReadExactly(header);
    try {
        inflater.ReadToEnd(4096);
        FAIL() << "ran to its end";
    } catch (const EDecompressionError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Decompression error: the document is too large"));
    }
}

TEST(StoredSizeLimit, ADocumentLongerThanAnyRealOneIsRefusedBeforeExpanding)
{
    // Enough stored bytes for the claimed length to pass the 1032:1 bound of deflate.
    const qsizetype backing = kMaxExpandedDocument / 1000;
    const QByteArray stored = ZlibOf(Framed(kMaxExpandedDocument + 1, QByteArray(backing, 'z')), Z_NO_COMPRESSION);
    TDane store;
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, stored, 0);
    TMemoryStream destination;
    try {
        item->UnpackTo(&destination);
        FAIL() << "expanded";
    } catch (const EDecompressionError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Decompression error: the document is too large"));
    }
    EXPECT_EQ(destination.Size(), 0);
}

}  // namespace
