// Decoded pictures kept by their data as written: a picture shown again is not decoded
// again, different bytes never share pixels, and the memory kept stays within its budget.
#include "RtfFixtures.h"

#include "platform/richedit/DecodedPictures.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

namespace {

RtfPicture DibPicture(const QByteArray& dib)
{
    RtfPicture picture;
    picture.kind = RtfPictureKind::Dib;
    picture.AppendBinary(std::span(dib.constData(), static_cast<std::size_t>(dib.size())));
    return picture;
}

TEST(DecodedPictures, APictureOfTheSameBytesIsDecodedOnceAndSharesItsPixels)
{
    DecodedPictures pictures(1 << 20);
    const QByteArray dib = fixtures::Dib(7, 3, 24);
    RtfPicture first = DibPicture(dib);
    RtfPicture again = DibPicture(dib);
    const QImage decoded = pictures.Decode(first);
    const QImage kept = pictures.Decode(again);
    ASSERT_EQ(decoded.size(), QSize(7, 3));
    EXPECT_EQ(kept.constBits(), decoded.constBits());
    EXPECT_EQ(pictures.UsedBytes(), decoded.sizeInBytes());
}

TEST(DecodedPictures, DifferentBytesOrKindsNeverShareAPicture)
{
    DecodedPictures pictures(1 << 20);
    const QByteArray dib = fixtures::Dib(7, 3, 24);
    QByteArray otherPixels = dib;
    otherPixels[40] = static_cast<char>(otherPixels[40] ^ 0x55);  // the first pixel, after the header
    RtfPicture first = DibPicture(dib);
    RtfPicture changed = DibPicture(otherPixels);
    RtfPicture larger = DibPicture(fixtures::Dib(9, 3, 24));
    RtfPicture asPng = DibPicture(dib);
    asPng.kind = RtfPictureKind::Png;

    const QImage decoded = pictures.Decode(first);
    const QImage changedImage = pictures.Decode(changed);
    EXPECT_NE(changedImage.constBits(), decoded.constBits());
    EXPECT_NE(changedImage, decoded);
    EXPECT_EQ(pictures.Decode(larger).size(), QSize(9, 3));
    EXPECT_TRUE(pictures.Decode(asPng).isNull());  // the same bytes are no PNG
}

// One stretch of a picture's data as a document hands it to the picture.
struct Piece {
    enum Form {
        Hex,           // digits lying in the document's own bytes: noted, decoded when needed
        HexElsewhere,  // digits from other bytes: decoded as they come
        Binary,        // \bin bytes
    };
    Form form;
    QByteArray bytes;
};

struct Writing {
    RtfPictureKind kind = RtfPictureKind::Dib;
    std::vector<Piece> pieces;
};

// A picture read from a document of its own, whose bytes are its Hex pieces.
RtfPicture Written(const Writing& writing)
{
    QByteArray source;
    for (const Piece& piece : writing.pieces) {
        if (piece.form == Piece::Hex) {
            source += piece.bytes;
        }
    }
    RtfPicture picture(source);
    picture.kind = writing.kind;
    qsizetype at = 0;
    for (const Piece& piece : writing.pieces) {
        const auto length = static_cast<std::size_t>(piece.bytes.size());
        switch (piece.form) {
        case Piece::Hex:
            picture.AppendHex(std::string_view(source.constData() + at, length));
            at += piece.bytes.size();
            break;
        case Piece::HexElsewhere:
            picture.AppendHex(std::string_view(piece.bytes.constData(), length));
            break;
        case Piece::Binary:
            picture.AppendBinary(std::span(piece.bytes.constData(), length));
            break;
        }
    }
    return picture;
}

QByteArray InLines(const QByteArray& digits, int width)
{
    QByteArray out;
    for (qsizetype at = 0; at < digits.size(); at += width) {
        out += digits.mid(at, width) + "\r\n";
    }
    return out;
}

const QByteArray kDib = fixtures::Dib(7, 3, 24);
const QByteArray kDigits = InLines(kDib.toHex(), 64);

QByteArray OtherPixels()
{
    QByteArray dib = kDib;
    dib[40] = static_cast<char>(dib[40] ^ 0x55);  // the first pixel, after the header
    return dib;
}

struct WritingPair {
    const char* name;
    Writing first;
    Writing second;
    bool shared;  // whether the second is found kept from the first
};

void PrintTo(const WritingPair& row, std::ostream* os)
{
    *os << row.name;
}

class TwoWritings : public testing::TestWithParam<WritingPair> {};

// Whatever was kept before, a picture comes out as it decodes on its own.
TEST_P(TwoWritings, ShareOnlyAPictureWrittenTheSame)
{
    DecodedPictures pictures(1 << 20);
    RtfPicture first = Written(GetParam().first);
    RtfPicture second = Written(GetParam().second);
    const QImage firstImage = pictures.Decode(first);
    const qsizetype used = pictures.UsedBytes();
    const QImage secondImage = pictures.Decode(second);

    EXPECT_EQ(firstImage, Written(GetParam().first).Decode());
    EXPECT_EQ(secondImage, Written(GetParam().second).Decode());
    EXPECT_EQ(pictures.UsedBytes() == used, GetParam().shared);
    if (GetParam().shared) {
        EXPECT_EQ(secondImage.constBits(), firstImage.constBits());
    }
}

INSTANTIATE_TEST_SUITE_P(
    DecodedPictures, TwoWritings,
    testing::Values(
        WritingPair{"SameHexInAnotherDocument", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Hex, kDigits}}}, true},
        WritingPair{"SameHexHandedInAlike", {.pieces = {{Piece::HexElsewhere, kDigits}}},
                    {.pieces = {{Piece::HexElsewhere, kDigits}}}, true},
        WritingPair{"OtherPixelsOfEqualLength", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Hex, InLines(OtherPixels().toHex(), 64)}}}, false},
        WritingPair{"OtherPixelsAsBinary", {.pieces = {{Piece::Binary, kDib}}},
                    {.pieces = {{Piece::Binary, OtherPixels()}}}, false},
        // The same bytes written otherwise are decoded again, to the same pixels.
        WritingPair{"SameBytesInOtherLines", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Hex, InLines(kDib.toHex(), 80)}}}, false},
        WritingPair{"SameBytesInCapitals", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Hex, kDigits.toUpper()}}}, false},
        WritingPair{"SameBytesAsHexAndAsBinary", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Binary, kDib}}}, false},
        WritingPair{"SameBytesPartlyAsBinary", {.pieces = {{Piece::Binary, kDib}}},
                    {.pieces = {{Piece::Binary, kDib.left(20)}, {Piece::Hex, InLines(kDib.mid(20).toHex(), 64)}}},
                    false},
        // One digit handed in before the same noted digits shifts every byte after it.
        WritingPair{"ADigitWaitingBeforeTheSameHex", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::HexElsewhere, "4"}, {Piece::Hex, kDigits}}}, false},
        WritingPair{"CutShort", {.pieces = {{Piece::Hex, kDigits}}},
                    {.pieces = {{Piece::Hex, kDigits.left(kDigits.size() - 9)}}}, false},
        WritingPair{"SameHexOfAnotherKind", {.pieces = {{Piece::Hex, kDigits}}},
                    {RtfPictureKind::Png, {{Piece::Hex, kDigits}}}, false}),
    fixtures::RowName());

TEST(DecodedPictures, KeepNoMoreThanTheirBudget)
{
    RtfPicture sample = DibPicture(fixtures::Dib(16, 16, 24));
    const qsizetype each = sample.Decode().sizeInBytes();
    DecodedPictures pictures(3 * each);
    for (int width = 16; width < 26; ++width) {
        RtfPicture picture = DibPicture(fixtures::Dib(width, 16, 24));
        EXPECT_EQ(pictures.Decode(picture).size(), QSize(width, 16));
        EXPECT_LE(pictures.UsedBytes(), 3 * each);
    }
    // A picture larger than the whole budget is decoded but not kept.
    RtfPicture huge = DibPicture(fixtures::Dib(64, 64, 24));
    EXPECT_EQ(pictures.Decode(huge).size(), QSize(64, 64));
    EXPECT_LE(pictures.UsedBytes(), 3 * each);
}

}  // namespace
