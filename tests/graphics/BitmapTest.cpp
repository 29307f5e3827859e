/*
 * Tests bitmap decoding at three levels: DecodeDib for a bitmap header and its pixels,
 * DecodeBmpFile for a whole file, and TPicture::LoadFromData for a class name and a length framing
 * a BMP. The BmpFixtures helpers build inputs from a width, height, bit depth, palette and
 * per-pixel function, and single fields of these specs are then altered to make corrupt or
 * oversized cases. A successful decode is compared pixel by pixel with an expectation function. A
 * failure shows as an empty optional for DIBs and files, and as an Exception with a fixed message
 * for pictures, which then hold no bitmap.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpFile.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/Picture.h"

#include "support/BmpFixtures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A picture whose every pixel tells where it is: red = x, green = y.
std::uint32_t WhereColour(int x, int y)
{
    // For example, (2, 1) gives 80 << 16 | 60 << 8 | 0x0A = 0x503C0A. With x at most 4 and y at
    // most 2, red stays at or below 160 and green at or below 120, so neither channel spills into
    // the next.
    return static_cast<std::uint32_t>((x * 40) << 16 | (y * 60) << 8 | 0x0A);
}

// One decoding case: name becomes the test's suffix, and expected gives the colour the layout's
// pixel function should decode to.
struct Depth {
    const char* name;
    BmpSpec layout;
    // The colour expected at (x, y), from the top.
    std::function<QRgb(int x, int y)> expected;
};

void PrintTo(const Depth& row, std::ostream* os)
{
    *os << row.name;
}

// A width of 5 makes no row a multiple of four bytes at 24, 8, 4 or 1 bits (15, 5, 3 and 1 bytes),
// so each of those depths exercises the row padding the BMP format requires.
BmpSpec MakeLayout(std::uint16_t bits, std::int32_t height, std::vector<std::uint32_t> palette,
             std::function<std::uint32_t(int, int)> pixel)
{
    BmpSpec layout;
    layout.width = 5;
    layout.height = height;
    layout.bitCount = bits;
    layout.palette = std::move(palette);
    layout.pixel = std::move(pixel);
    return layout;
}

// Evenly spaced greys from 0 to 255; with 16 entries, index i is i * 17. It needs at least two
// entries, because it divides by entries - 1.
std::vector<std::uint32_t> GreyRamp(int entries)
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < entries; ++i) {
        const auto v = static_cast<std::uint32_t>(i * 255 / (entries - 1));
        palette.push_back(v << 16 | v << 8 | v);
    }
    return palette;
}

// Repeats GreyRamp's arithmetic so the expected colour equals the palette entry exactly; Grey(1,
// 2) is white.
QRgb Grey(int index, int entries)
{
    const int v = index * 255 / (entries - 1);
    return qRgb(v, v, v);
}

class DibDepths : public testing::TestWithParam<Depth> {};

TEST_P(DibDepths, DecodeToTheColoursTheirRowsHold)
{
    const Depth& depth = GetParam();
    const std::optional<QImage> image = DecodeDib(MakeDib(depth.layout));
    ASSERT_TRUE(image.has_value());
    // A negative height means the rows are stored top-down, and its magnitude is the row count.
    const int rows = depth.layout.height < 0 ? -depth.layout.height : depth.layout.height;
    ASSERT_EQ(image->size(), QSize(depth.layout.width, rows));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < depth.layout.width; ++x) {
            // Adding full alpha compares only the colour channels, whatever alpha the decoded
            // format reports; each expectation sets it too.
            EXPECT_EQ(image->pixel(x, y) | 0xFF000000u, depth.expected(x, y)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, DibDepths,
    testing::Values(
        Depth{"Bits24BottomUp", MakeLayout(24, 3, {}, WhereColour), [](int x, int y) { return WhereColour(x, y) | 0xFF000000u; }},
        Depth{"Bits24TopDown", MakeLayout(24, -3, {}, WhereColour), [](int x, int y) { return WhereColour(x, y) | 0xFF000000u; }},
        Depth{"Bits32", MakeLayout(32, 3, {}, WhereColour), [](int x, int y) { return WhereColour(x, y) | 0xFF000000u; }},
        Depth{"Bits8", MakeLayout(8, 3, GreyRamp(256), [](int x, int y) { return std::uint32_t(x * 3 + y * 50); }),
              [](int x, int y) { return Grey(x * 3 + y * 50, 256); }},
        Depth{"Bits4", MakeLayout(4, 3, GreyRamp(16), [](int x, int y) { return std::uint32_t((x + y) % 16); }),
              [](int x, int y) { return Grey((x + y) % 16, 16); }},
        Depth{"Bits1", MakeLayout(1, -3, {0x000000, 0xFFFFFF}, [](int x, int y) { return std::uint32_t((x + y) % 2); }),
              [](int x, int y) { return Grey((x + y) % 2, 2); }}),
    [](const testing::TestParamInfo<Depth>& row) { return std::string(row.param.name); });

TEST(Dib, EightBitPicturesKeepTheirPaletteIndexes)
{
    // Pixel values 245 to 249 reach near the end of a full 256-entry palette.
    BmpSpec layout = MakeLayout(8, 2, GreyRamp(256), [](int x, int) { return std::uint32_t(245 + x); });
    // One entry that is not grey breaks the ramp, yet the image must still stay indexed and report
    // the raw indexes.
    layout.palette[245] = 0xFC00FC;
    const std::optional<QImage> image = DecodeDib(MakeDib(layout));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->format(), QImage::Format_Indexed8);
    EXPECT_EQ(image->pixelIndex(0, 0), 245);
    // Index 245 + 4 = 249, taken from the last column of the second row.
    EXPECT_EQ(image->pixelIndex(4, 1), 249);
}

struct BadHeader {
    const char* name;
    std::function<void(BmpSpec&)> change;
};

void PrintTo(const BadHeader& row, std::ostream* os)
{
    *os << row.name;
}

class CorruptDibHeaders : public testing::TestWithParam<BadHeader> {};

TEST_P(CorruptDibHeaders, AreRefused)
{
    // A valid baseline, so each refusal comes from the single field that the row changes.
    BmpSpec layout = MakeLayout(8, 2, GreyRamp(256), [](int, int) { return 1u; });
    GetParam().change(layout);
    EXPECT_FALSE(DecodeDib(MakeDib(layout)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, CorruptDibHeaders,
    testing::Values(BadHeader{"HeaderSize", [](BmpSpec& s) { s.headerSize = 44; }},
                    BadHeader{"Planes", [](BmpSpec& s) { s.planes = 2; }},
                    BadHeader{"BitCount", [](BmpSpec& s) { s.bitCount = 7; }},
                    BadHeader{"Compressed", [](BmpSpec& s) { s.compression = 1; }},
                    BadHeader{"ZeroWidth", [](BmpSpec& s) { s.width = 0; }},
                    BadHeader{"NegativeWidth", [](BmpSpec& s) { s.width = -5; }},
                    BadHeader{"ZeroHeight", [](BmpSpec& s) { s.height = 0; }},
                    BadHeader{"MostNegativeHeight", [](BmpSpec& s) { s.height = INT_MIN; }},
                    BadHeader{"HugeWidth", [](BmpSpec& s) { s.width = 1 << 30; }},
                    BadHeader{"PaletteTooLong", [](BmpSpec& s) { s.coloursUsed = 257; }}),
    [](const testing::TestParamInfo<BadHeader>& row) { return std::string(row.param.name); });

TEST(Dib, EveryTruncationIsRefused)
{
    const QByteArray dib = MakeDib(MakeLayout(24, 3, {}, WhereColour));
    // Every prefix, from zero bytes up to one byte short, must be refused; the full DIB decoding
    // afterwards shows that the cuts alone cause the refusals.
    for (qsizetype cut = 0; cut < dib.size(); ++cut) {
        EXPECT_FALSE(DecodeDib(dib.left(cut)).has_value()) << "cut at " << cut;
    }
    EXPECT_TRUE(DecodeDib(dib).has_value());
}

TEST(BmpFile, TakesItsLengthFromTheBitmapHeaderNotTheSizeField)
{
    const BmpSpec layout = MakeLayout(32, 2, {}, WhereColour);
    const QByteArray file = MakeBmp(layout, 54) + "trailing";
    const std::optional<BmpFile> bmp = DecodeBmpFile(file);
    ASSERT_TRUE(bmp.has_value());
    // The eight trailing bytes lie past the bitmap and are not counted, so the length comes from
    // the bitmap's own header.
    EXPECT_EQ(bmp->length, file.size() - 8);
    // The first two bytes must read BM.
    EXPECT_FALSE(DecodeBmpFile("BX" + file.mid(2)).has_value());
}

// A 1-bit black-and-white picture with no pixel function, used to probe the size bound.
QByteArray MonoBmp(std::int32_t width, std::int32_t height)
{
    BmpSpec layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = 1;
    layout.palette = {0x000000, 0xFFFFFF};
    layout.blankRows = true;
    return MakeBmp(layout);
}

TEST(Dib, TheLargestPictureDecodesAndOnePixelMoreIsRefused)
{
    // 2 MB at 1 bit per pixel would be 64 MB drawn; one more row and it is refused.
    const QByteArray largest = MonoBmp(4096, 4096);
    const std::optional<BmpFile> bmp = DecodeBmpFile(largest);
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->image.size(), QSize(4096, 4096));
    // One row past the bound, 4096 x 4097 stored top-down, is refused by the file path.
    EXPECT_FALSE(DecodeBmpFile(MonoBmp(4096, -4097)).has_value());
    // mid(14) skips the BMP file header so that DecodeDib sees the DIB itself; one extra column is
    // refused on this path too.
    EXPECT_FALSE(DecodeDib(MonoBmp(4097, 4096).mid(14)).has_value());
}

// Frames a BMP as a picture expects: one byte giving the class name's length, the name, a 4-byte
// little-endian size, then the data. "TBitmap" starts with 0x07, as the NoSize case below spells
// out. Names must be shorter than 256 bytes to fit the length byte.
QByteArray PictureData(const QByteArray& className, const QByteArray& bmp)
{
    QByteArray data;
    data.append(static_cast<char>(className.size())).append(className);
    PutLittle(data, static_cast<std::uint32_t>(bmp.size()), 4);
    return data + bmp;
}

TEST(Picture, ReadsABitmapFromItsFraming)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TPersistent*) { ++changes; };
    picture.LoadFromData(PictureData("TBitmap", MakeBmp(MakeLayout(8, 3, GreyRamp(256), [](int, int) { return 7u; }))));
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Bitmap()->Width(), 5);
    EXPECT_EQ(picture.Bitmap()->Image().pixelIndex(2, 2), 7);
    // One load fires OnChange exactly once.
    EXPECT_EQ(changes, 1);
}

TEST(Picture, ASizeOfZeroIsAnEmptyBitmapAndAnUnknownClassAnEmptyPicture)
{
    TPicture picture;
    // A size of zero still yields a bitmap, which is empty, rather than none.
    picture.LoadFromData(PictureData("TBitmap", QByteArray()));
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_TRUE(picture.Bitmap()->Empty());

    // An unknown class is skipped without throwing and leaves the picture with no bitmap.
    picture.LoadFromData(PictureData("TMetafile", "whatever"));
    EXPECT_EQ(picture.Bitmap(), nullptr);
}

TEST(Picture, BadDataFailsWithItsMessage)
{
    struct Case {
        const char* name;
        QByteArray data;
        const char16_t* message;
    };
    const QByteArray bmp = MakeBmp(MakeLayout(24, 2, {}, WhereColour));
    // BrokenBitmap declares the 30 bytes it holds and fails as a bitmap, while SizeBeyondTheData
    // declares one byte more than follows and fails as a stream read. FarTooMany, at 16384 x
    // 16384, is about 268 million pixels.
    const Case cases[] = {
        {"NotBM", PictureData("TBitmap", "XM" + bmp.mid(2)), u"Bitmap image is not valid"},
        {"BrokenBitmap", PictureData("TBitmap", bmp.left(30)), u"Bitmap image is not valid"},
        {"SizeBeyondTheData", PictureData("TBitmap", bmp).chopped(1), u"Stream read error"},
        {"NoSize", QByteArray("\x07TBitmap\x01", 9), u"Stream read error"},
        {"Nothing", QByteArray(), u"Stream read error"},
        {"OnePixelTooMany", PictureData("TBitmap", MonoBmp(4097, 4096)), u"Bitmap image is too large"},
        {"FarTooMany", PictureData("TBitmap", MonoBmp(16384, 16384)), u"Bitmap image is too large"},
    };
    for (const Case& c : cases) {
        TPicture picture;
        try {
            picture.LoadFromData(c.data);
            ADD_FAILURE() << c.name << " was read";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf16(c.message)) << c.name;
        }
        // No partly read bitmap survives a failure.
        EXPECT_EQ(picture.Bitmap(), nullptr) << c.name;
    }
}

}  // namespace
