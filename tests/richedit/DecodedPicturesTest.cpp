// Decoded pictures kept by their bytes: a picture shown again is not decoded again,
// different bytes never share pixels, and the memory kept stays within its budget.
#include "RtfFixtures.h"

#include "platform/richedit/DecodedPictures.h"

#include <gtest/gtest.h>

#include <span>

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
