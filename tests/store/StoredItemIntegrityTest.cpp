// A stored byte changed anywhere must never open as a different document: the zlib
// trailer's Adler-32 is compared, a stream that runs out before it is refused, and a
// failed expansion leaves both the item and the destination as they were.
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
        ChecksumRow{"TrailerMissing", kCompressed.chopped(4), "Decompression error: the compressed data is truncated"},
        ChecksumRow{"TrailerHalfMissing", kCompressed.chopped(2), "Decompression error: the compressed data is truncated"},
        ChecksumRow{"StoredBlocksTrailerMissing", kStoredBlocks.chopped(4),
                    "Decompression error: the compressed data is truncated"}),
    [](const testing::TestParamInfo<ChecksumRow>& row) { return std::string(row.param.name); });

// A change among the last bytes of the deflate data may make the decoder run on into
// the trailer as if it were data; it then runs out of input, which is refused too.
TEST(StoredChecksum, NoChangedByteOpensAsAnotherDocument)
{
    for (const QByteArray& stored : {kCompressed, kStoredBlocks}) {
        int failures = 0;
        for (qsizetype at = 0; at < stored.size(); ++at) {
            TDane store;
            TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, Flipped(stored, at), 1000);
            try {
                EXPECT_EQ(item->OpenContent()->Bytes(), kDocument) << "changed at " << at;
            } catch (const EDecompressionError&) {
                ++failures;
            }
        }
        EXPECT_EQ(failures, stored.size());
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

struct TailRow {
    const char* name;
    qsizetype tailLength;
    bool flipTrailer;
    bool cutTrailer;
    bool opens;
};

void PrintTo(const TailRow& row, std::ostream* os)
{
    *os << row.name;
}

class StoredTail : public testing::TestWithParam<TailRow> {};

// The bytes past N are expanded (and dropped) up to a bound to reach the checksum; a
// tail longer than that is never expanded, and the document's N bytes load.
TEST_P(StoredTail, IsCheckedWithinTheBoundAndLeftAloneBeyondIt)
{
    const TailRow& row = GetParam();
    QByteArray expanded = Framed(static_cast<qint32>(kDocument.size()), kDocument + QByteArray(row.tailLength, 't'));
    uLongf size = compressBound(static_cast<uLong>(expanded.size()));
    QByteArray stored(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(stored.data()), &size, reinterpret_cast<const Bytef*>(expanded.constData()),
              static_cast<uLong>(expanded.size()), Z_BEST_COMPRESSION);
    stored.resize(static_cast<qsizetype>(size));
    if (row.flipTrailer) {
        stored = Flipped(stored, stored.size() - 1);
    }
    if (row.cutTrailer) {
        stored.chop(4);
    }
    TDane store;
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, stored, static_cast<qint32>(kDocument.size()));
    if (row.opens) {
        EXPECT_EQ(item->OpenContent()->Bytes(), kDocument);
    } else {
        EXPECT_THROW(item->OpenContent(), EDecompressionError);
        EXPECT_EQ(item->Content().Bytes(), stored);
    }
}

constexpr qsizetype kWithinBound = kMaxCheckedTail - 4096;
constexpr qsizetype kBeyondBound = kMaxCheckedTail + 4096;

INSTANTIATE_TEST_SUITE_P(
    Store, StoredTail,
    testing::Values(TailRow{"WithinTheBound", kWithinBound, false, false, true},
                    TailRow{"WithinTheBoundChecksumWrong", kWithinBound, true, false, false},
                    TailRow{"WithinTheBoundTrailerCut", kWithinBound, false, true, false},
                    TailRow{"BeyondTheBound", kBeyondBound, false, false, true},
                    TailRow{"BeyondTheBoundChecksumWrong", kBeyondBound, true, false, true},
                    TailRow{"BeyondTheBoundTrailerCut", kBeyondBound, false, true, true}),
    [](const testing::TestParamInfo<TailRow>& row) { return std::string(row.param.name); });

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
