/*
 * Tests ReadImageListStream, which turns an image-list stream into ImageListData, and TImageList's
 * loading and drawing. MakeImageList builds a stream from an ImageListSpec: a header holding the
 * count, capacity, image size and background colour, followed by a grid bitmap and a mask. The
 * reader cuts the grid into one QImage per counted image and makes masked pixels transparent.
 * Every malformed stream, including every truncation, throws EImageListError with one fixed
 * message. Draw paints one image onto a target image.
 */
#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/ImageListStream.h"

#include "support/BmpFixtures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageListStream, CutsTheGridIntoImagesAndTakesTransparencyFromTheMask)
{
    ImageListSpec layout;
    layout.count = 6;
    layout.capacity = 8;
    layout.background = 0xFF00FF;
    // Red carries the image index and green and blue the position; image 5 at (2, 1) is 0x960201.
    layout.colour = [](int i, int x, int y) { return static_cast<std::uint32_t>((i * 30) << 16 | x << 8 | y); };
    // Even-numbered images have (2, 0) clear and odd ones (2, 1), which shows that each image
    // takes its own slice of the mask.
    layout.clear = [](int i, int x, int y) { return x == 2 && y == i % 2; };
    const ImageListData data = ReadImageListStream(MakeImageList(layout));
    EXPECT_EQ(data.count, 6);
    EXPECT_EQ(data.capacity, 8);
    // The width and height are never set above, so they come from ImageListSpec's defaults.
    EXPECT_EQ(data.width, 3);
    EXPECT_EQ(data.height, 2);
    EXPECT_EQ(data.background, 0xFF00FF);
    // Only the counted images are cut from the grid; the two spare slots of capacity give none.
    ASSERT_EQ(data.images.size(), 6);
    for (int i = 0; i < 6; ++i) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const QRgb pixel = data.images[i].pixel(x, y);
                if (x == 2 && y == i % 2) {
                    EXPECT_EQ(qAlpha(pixel), 0) << i;
                } else {
                    EXPECT_EQ(pixel, qRgb(i * 30, x, y)) << i << ":" << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageListStream, BytesAfterTheMaskAreIgnored)
{
    ImageListSpec layout;
    const ImageListData plain = ReadImageListStream(MakeImageList(layout));
    // Twenty-two extra bytes after the mask must change none of the images.
    layout.padding = 22;
    const ImageListData padded = ReadImageListStream(MakeImageList(layout));
    ASSERT_EQ(plain.images.size(), padded.images.size());
    for (qsizetype i = 0; i < plain.images.size(); ++i) {
        EXPECT_EQ(plain.images[i], padded.images[i]);
    }
}

struct BadList {
    const char* name;
    QByteArray stream;
};

void PrintTo(const BadList& row, std::ostream* os)
{
    *os << row.name;
}

// Writes a 16-bit little-endian value at offset; 0x0102 is stored as 02 01.
QByteArray Patched(QByteArray stream, int offset, std::uint16_t value)
{
    stream[offset] = static_cast<char>(value & 0xFF);
    stream[offset + 1] = static_cast<char>(value >> 8);
    return stream;
}

class CorruptImageLists : public testing::TestWithParam<BadList> {};

TEST_P(CorruptImageLists, FailWithTheImageListMessage)
{
    try {
        ReadImageListStream(GetParam().stream);
        FAIL() << "read";
    } catch (const EImageListError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Failed to read ImageList data from stream"));
    }
}

const QByteArray kGood = MakeImageList(ImageListSpec{});

// The patched offsets follow BlankList's use of them: 4 is the count, 6 the capacity, and 10 the
// image width. GridOfAnotherWidth gives a width of 4 against a grid cut for 3, and GridTooShort
// claims 8 images while the grid holds only the default ones.
INSTANTIATE_TEST_SUITE_P(
    Graphics, CorruptImageLists,
    testing::Values(BadList{"Empty", QByteArray()}, BadList{"WrongMagic", "LI" + kGood.mid(2)},
                    BadList{"WrongVersion", Patched(kGood, 2, 0x0102)},
                    BadList{"MoreImagesThanCapacity", Patched(kGood, 4, 9)},
                    BadList{"ZeroWidth", Patched(kGood, 10, 0)},
                    BadList{"GridOfAnotherWidth", Patched(kGood, 10, 4)},
                    BadList{"GridTooShort", Patched(Patched(kGood, 4, 8), 6, 8)},
                    BadList{"HeaderOnly", kGood.left(28)}, BadList{"MaskCut", kGood.chopped(1)}),
    [](const testing::TestParamInfo<BadList>& row) { return std::string(row.param.name); });

// A list of 1-bit images whose grid is the given number of rows of four images.
QByteArray BlankList(std::uint16_t side, std::uint16_t gridRows)
{
    // Only the 28 header bytes are kept, and the grid is built afresh below.
    QByteArray header = MakeImageList(ImageListSpec{}).left(28);
    const auto count = static_cast<std::uint16_t>(4 * gridRows);
    // The count and the capacity are set equal, which keeps the list full.
    header = Patched(Patched(header, 4, count), 6, count);
    header = Patched(Patched(Patched(header, 10, side), 12, side), 18, 0);
    BmpSpec grid;
    grid.width = 4 * side;
    grid.height = gridRows * side;
    grid.bitCount = 1;
    grid.palette = {0x000000, 0xFFFFFF};
    grid.blankRows = true;
    return header + MakeBmp(grid, 54);
}

// 512 x 512 x 16 = 4,194,304 pixels, exactly the bound.
TEST(ImageListStream, HoldsAtMostFourMillionPixels)
{
    // 16 images of 512 x 512 fill the bound; 64 of 1024 x 1024 would be 256 MB drawn.
    const ImageListData largest = ReadImageListStream(BlankList(512, 4));
    EXPECT_EQ(largest.images.size(), 16);
    // Reading the far corner of the sixteenth image shows that the whole grid was cut, not just
    // its start.
    EXPECT_EQ(largest.images.back().pixel(511, 511), qRgb(0, 0, 0));
    // Five grid rows make 20 images, a quarter over the bound.
    EXPECT_THROW(ReadImageListStream(BlankList(512, 5)), EImageListError);
    EXPECT_THROW(ReadImageListStream(BlankList(1024, 16)), EImageListError);
}

TEST(ImageListStream, EveryTruncationFailsCleanly)
{
    for (qsizetype cut = 0; cut < kGood.size(); ++cut) {
        // Every prefix must throw this specific exception, not another one.
        EXPECT_THROW(ReadImageListStream(kGood.left(cut)), EImageListError) << "cut at " << cut;
    }
}

TEST(ImageList, DrawsItsBackgroundColourWhereAnImageIsSeeThrough)
{
    TImageList list;
    ImageListSpec layout;
    layout.background = 0xFF00FF;
    layout.colour = [](int, int, int) { return 0x00FF00u; };
    list.LoadFromStream(MakeImageList(layout));
    QImage target(3, 2, QImage::Format_ARGB32);
    target.fill(Qt::white);
    list.Draw(target, 0, 0, 0);
    // The white target turns magenta here, so the background colour, and not the target, shows
    // through the clear pixel.
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(target.pixel(2, 1), qRgb(0, 255, 0));
}

TEST(ImageList, DrawsAnImageOverATargetLeavingItsClearPixelsAlone)
{
    TImageList list;
    ImageListSpec layout;
    layout.colour = [](int, int, int) { return 0x00FF00u; };
    list.LoadFromStream(MakeImageList(layout));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Width(), 3);
    QImage target(3, 2, QImage::Format_ARGB32);
    // The target is filled with magenta first, so a pixel still magenta after drawing shows that
    // the image left it alone.
    target.fill(qRgb(255, 0, 255));
    list.Draw(target, 0, 0, 1);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 255, 0));
    // An index past the count gives a null image rather than throwing.
    EXPECT_TRUE(list.Image(2).isNull());
}

}  // namespace
