// Pictures as the documents carry them: metafiles around DIBs of every depth, bare
// DIBs, PNG and JPEG, at the size the document asks for; objects by their result.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RtfPicture.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <cctype>

namespace {

using fixtures::DibRecord;

// Looks the picture up among the document's image resources under the name its character format
// carries. A format with no registered image gives a null QImage, which the tests catch through
// its size or isNull.
QImage ImageOf(const QTextDocument& document, const QTextCharFormat& picture)
{
    return document.resource(QTextDocument::ImageResource, QUrl(picture.stringProperty(QTextFormat::ImageName)))
        .value<QImage>();
}

// The display size the reader set on the picture's format, in device-independent pixels. It comes
// from the width and height properties, not from the decoded image's own pixel size.
QSizeF SizeOf(const QTextCharFormat& picture)
{
    return {picture.doubleProperty(QTextFormat::ImageWidth), picture.doubleProperty(QTextFormat::ImageHeight)};
}

// One row of the metafile table: the record kind that wraps the bitmap and the bit depth of that
// bitmap; name only labels the row.
struct DibCase {
    const char* name;
    DibRecord record;
    int bits;
};

// Lets GoogleTest print a row by its name, not its raw bytes, when an expectation fails.
void PrintTo(const DibCase& row, std::ostream* os)
{
    *os << row.name;
}

class MetafileBitmaps : public testing::TestWithParam<DibCase> {};

TEST_P(MetafileBitmaps, DecodeToTheBitmapsPixels)
{
    constexpr int kWidth = 7;
    constexpr int kHeight = 3;
    // Seven pixels is an odd width, so rows at 1, 4 and 24 bits end mid-byte or need padding to
    // the next four-byte row boundary.
    const QByteArray dib = fixtures::Dib(kWidth, kHeight, GetParam().bits);
    const QByteArray metafile =
        fixtures::Metafile(fixtures::DibRecordBytes(GetParam().record, dib, kWidth, kHeight), kWidth, kHeight);
    // Goals of 1500 by 600 twips come to 100 by 40 pixels at 15 twips a pixel, which is the size
    // checked at the end. The decoded image itself keeps its 7 by 3 pixels.
    const auto document = fixtures::Read(
        fixtures::Document("a" + fixtures::Pict("\\wmetafile8\\picwgoal1500\\pichgoal600", metafile) + "b"));

    // The picture takes exactly one position, U+FFFC, between the two letters.
    EXPECT_EQ(PositionText(*document), u"a\uFFFCb"_qs);
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 1u);
    const QImage image = ImageOf(*document, pictures[0]);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Each pixel is compared with the colour the fixture assigns to that coordinate and
            // depth, and the streamed x,y names any pixel that differs.
            EXPECT_EQ(image.pixelColor(x, y), fixtures::ExpectedColour(x, y, GetParam().bits)) << x << "," << y;
        }
    }
    EXPECT_EQ(SizeOf(pictures[0]), QSizeF(100, 40));
}

// Across the four record kinds, the rows mix palette depths 1, 4 and 8 with direct depths 24 and
// 32.
INSTANTIATE_TEST_SUITE_P(
    Pictures, MetafileBitmaps,
    testing::Values(DibCase{"StretchDib1Bit", DibRecord::StretchDib, 1},
                    DibCase{"StretchDib4Bits", DibRecord::StretchDib, 4},
                    DibCase{"StretchDib8Bits", DibRecord::StretchDib, 8},
                    DibCase{"StretchDib24Bits", DibRecord::StretchDib, 24},
                    DibCase{"StretchDib32Bits", DibRecord::StretchDib, 32},
                    DibCase{"DibStretchBlt24Bits", DibRecord::DibStretchBlt, 24},
                    DibCase{"DibStretchBlt8Bits", DibRecord::DibStretchBlt, 8},
                    DibCase{"DibBitBlt24Bits", DibRecord::DibBitBlt, 24},
                    DibCase{"SetDibitsToDevice24Bits", DibRecord::SetDibToDevice, 24},
                    DibCase{"SetDibitsToDevice4Bits", DibRecord::SetDibToDevice, 4}),
    fixtures::RowName());

struct HexCase {
    const char* name;
    std::vector<QByteArray> runs;  // as the reader hands them over
};

void PrintTo(const HexCase& row, std::ostream* os)
{
    *os << row.name;
}

// The bytes that the digits of all runs, put together, stand for.
QByteArray ExpectedBytes(const std::vector<QByteArray>& runs)
{
    QByteArray digits;
    for (const QByteArray& run : runs) {
        for (char c : run) {
            // isxdigit must be given an unsigned char value, so bytes such as 0x80 and 0xff in the
            // non-hex row are cast first and then count as non-digits.
            if (std::isxdigit(static_cast<unsigned char>(c))) {
                digits += c;
            }
        }
    }
    // Clearing the lowest bit of the count drops a trailing unpaired digit: 33 digits become 32,
    // which decode to 16 bytes.
    return QByteArray::fromHex(digits.left(digits.size() & ~qsizetype{1}));
}

// Builds a fixed, seeded run of hex digits. Index i picks (i*7 + seed*13 + i/5) mod 22 from a
// table of lower- and upper-case digits, so equal seeds repeat a run and different seeds vary it.
// For i = 0 and seed 1 the index is 13, the letter 'd'.
QByteArray Digits(int count, int seed)
{
    static constexpr char kDigits[] = "0123456789abcdefABCDEF";
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        out += kDigits[(i * 7 + seed * 13 + i / 5) % 22];
    }
    return out;
}

class HexData : public testing::TestWithParam<HexCase> {};

TEST_P(HexData, DecodesEveryPairOfDigitsWhereverTheBreaksFall)
{
    // Each run goes in as a separate AppendHex call, so a digit pair can straddle two calls.
    RtfPicture picture;
    for (const QByteArray& run : GetParam().runs) {
        picture.AppendHex(std::string_view(run.constData(), static_cast<std::size_t>(run.size())));
    }
    // Data() must equal the digits of all runs joined and decoded in pairs, whatever breaks,
    // non-hex bytes or call boundaries lie between them.
    EXPECT_EQ(picture.Data(), ExpectedBytes(GetParam().runs));
}

// The digit totals per row are 296, 300, 65, 98, 80, 33 and 0. The 65 and 33 rows end on an
// unpaired digit. In the 98 row the first call leaves a digit that pairs with the next run.
INSTANTIATE_TEST_SUITE_P(
    Pictures, HexData,
    testing::Values(HexCase{"LinesOf128Digits", {Digits(128, 1) + "\r\n" + Digits(128, 2) + "\r\n" + Digits(40, 3)}},
                    HexCase{"BothCases", {Digits(300, 4)}},
                    HexCase{"BreaksInsideEveryBlockOfSixteen", {Digits(15, 5) + " " + Digits(17, 6) + "\n" + Digits(33, 7)}},
                    HexCase{"OddDigitWaitsForTheNextRun", {Digits(31, 8), Digits(65, 9), Digits(2, 10)}},
                    HexCase{"NonHexBetweenPairs", {Digits(20, 11) + "zg!" + Digits(20, 12) + "\x80\xff" + Digits(40, 13)}},
                    HexCase{"LastOddDigitIsDropped", {Digits(33, 14)}},
                    HexCase{"NothingButBreaks", {"\r\n\r\n  \t"}}),
    fixtures::RowName());

TEST(Pictures, EightBitPicturesKeepTheirPaletteIndexes)
{
    // A five by five 8-bit DIB must stay indexed, and pixel (4, 2) must hold the palette index the
    // fixture wrote, not just its colour.
    const auto document = fixtures::Read(fixtures::Document(
        fixtures::Pict("\\wmetafile8\\picwgoal300\\pichgoal300", fixtures::StretchDibMetafile(5, 5, 8))));
    const QImage image = ImageOf(*document, fixtures::Pictures(*document).at(0));
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixelIndex(4, 2), fixtures::PaletteIndex(4, 2, 8));
}

// One size row: the picture's control words, its data bytes and the expected display size.
struct SizeCase {
    const char* name;
    QByteArray words;
    QByteArray data;
    QSizeF size;  // device-independent pixels
};

void PrintTo(const SizeCase& row, std::ostream* os)
{
    *os << row.name;
}

class PictureSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, FollowTheGoalThenTheNaturalSizeThenThePixels)
{
    const auto document = fixtures::Read(fixtures::Document(fixtures::Pict(GetParam().words, GetParam().data)));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(SizeOf(pictures[0]), GetParam().size);
}

// At 15 twips a pixel and 96 pixels per 25.4 mm: 2835 by 690 twips give 189 by 46, and 1500 by 600
// scaled by 50% and 200% give 50 by 80. 2540 by 1270 hundredths of a millimetre give 96 by 48, a
// bitmap's picw and pich are already pixels, and with no size the DIB's 48 by 22 stand. 150 twips
// give 10, while undecodable and unknown pictures keep their goal. A 2147483647 width goal is held
// to 8192, and the negative height goal gives way to the 22 pixels.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureSizes,
    testing::Values(
        SizeCase{"GoalInTwips", "\\wmetafile8\\picw4000\\pich1000\\picwgoal2835\\pichgoal690",
                 fixtures::StretchDibMetafile(48, 22), QSizeF(189, 46)},
        SizeCase{"GoalScaled", "\\wmetafile8\\picwgoal1500\\pichgoal600\\picscalex50\\picscaley200",
                 fixtures::StretchDibMetafile(48, 22), QSizeF(50, 80)},
        SizeCase{"MetafileNaturalSizeInHundredthsOfAMillimetre", "\\wmetafile8\\picw2540\\pich1270",
                 fixtures::StretchDibMetafile(48, 22), QSizeF(96, 48)},
        SizeCase{"BitmapNaturalSizeInPixels", "\\dibitmap0\\picw30\\pich20", fixtures::Dib(48, 22, 24),
                 QSizeF(30, 20)},
        SizeCase{"NoSizeTakesThePixels", "\\dibitmap0", fixtures::Dib(48, 22, 24), QSizeF(48, 22)},
        SizeCase{"UndecodableKeepsItsGoalAsAnEmptyBox", "\\wmetafile8\\picwgoal1500\\pichgoal600",
                 QByteArray("not a metafile"), QSizeF(100, 40)},
        SizeCase{"UnknownKindKeepsItsGoal", "\\emfblip\\picwgoal150\\pichgoal150", QByteArray(40, 'x'),
                 QSizeF(10, 10)},
        SizeCase{"EnormousGoalIsBounded", "\\wmetafile8\\picwgoal2147483647\\pichgoal-5",
                 fixtures::StretchDibMetafile(48, 22), QSizeF(8192, 22)}),
    fixtures::RowName());

// Pictures are decoded when first asked for, from the bytes the document keeps.
TEST(Pictures, DecodeFromTheDocumentsOwnShareOfTheBytes)
{
    QByteArray rtf = fixtures::Document(fixtures::FormulaPict(7, 3, 1500, 600));
    const auto document = std::make_unique<RtfDocument>();
    ReadRtf(rtf, *document, RtfReadOptions{});
    // The source buffer is overwritten and then dropped before the image is first requested, so
    // decoding can only succeed from bytes the document holds itself.
    rtf.fill('0');
    rtf = QByteArray();
    // This first ImageOf call decodes the picture. The 7 by 3 size and the colour at (6, 2) show
    // it came from the original data.
    const QImage image = ImageOf(*document, fixtures::Pictures(*document).at(0));
    ASSERT_EQ(image.size(), QSize(7, 3));
    EXPECT_EQ(image.pixelColor(6, 2), fixtures::PixelColour(6, 2));
}

TEST(Pictures, UndecodablePictureIsAnEmptyBoxInItsPlace)
{
    // "zz" holds no hex digits, so the picture's data is empty and cannot decode.
    const auto document =
        fixtures::Read(fixtures::Document("a" + fixtures::Pict("\\wmetafile8\\picwgoal1500\\pichgoal600", "zz") + "b"));
    EXPECT_EQ(PositionText(*document), u"a\uFFFCb"_qs);
    const QImage image = ImageOf(*document, fixtures::Pictures(*document).at(0));
    // A failed decode is stored as a one-pixel image with zero alpha, so nothing visible is drawn
    // in the goal-sized box.
    ASSERT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(Pictures, PngAndJpegBlipsDecode)
{
    const QImage source = fixtures::TestImage(16, 8);
    const auto document = fixtures::Read(fixtures::Document(
        fixtures::Pict("\\pngblip\\picw16\\pich8", fixtures::EncodedImage(source, "PNG"))
        + fixtures::Pict("\\jpegblip\\picwgoal240\\pichgoal120", fixtures::EncodedImage(source, "JPEG"))));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 2u);
    // PNG is lossless, so after conversion to 32-bit RGB the decoded image must match the source
    // exactly.
    EXPECT_EQ(ImageOf(*document, pictures[0]).convertToFormat(QImage::Format_RGB32), source);
    // JPEG is lossy, so only the size is compared. The 240 by 120 twip goal comes to the same 16
    // by 8 pixels.
    EXPECT_EQ(ImageOf(*document, pictures[1]).size(), QSize(16, 8));
    EXPECT_EQ(SizeOf(pictures[1]), QSizeF(16, 8));
}

TEST(Pictures, HexMayBreakAnywhereAndBinaryDataWorksToo)
{
    const QByteArray dib = fixtures::Dib(4, 2, 24);
    QByteArray spaced;
    // Every hex digit is followed by a space, CR and LF, so no two digits of any byte are adjacent
    // in the source.
    for (char c : dib.toHex()) {
        spaced += c;
        spaced += " \r\n";
    }
    const auto hexDocument = fixtures::Read(fixtures::Document("{\\pict\\dibitmap0 " + spaced + "}"));
    // \binN takes the next N bytes raw once the space after the count ends the control word. N
    // here is the DIB's own length, so its bytes go in unescaped.
    const auto binDocument = fixtures::Read(
        fixtures::Document("{\\pict\\dibitmap0\\bin" + QByteArray::number(dib.size()) + " " + dib + "}"));
    // The reference is the same DIB written as plain hex through Pict, and both the spaced hex and
    // the binary documents must decode to it.
    const QImage expected = ImageOf(*fixtures::Read(fixtures::Document(fixtures::Pict("\\dibitmap0", dib))),
                                    fixtures::Pictures(*fixtures::Read(fixtures::Document(fixtures::Pict("\\dibitmap0", dib)))).at(0));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(ImageOf(*hexDocument, fixtures::Pictures(*hexDocument).at(0)), expected);
    EXPECT_EQ(ImageOf(*binDocument, fixtures::Pictures(*binDocument).at(0)), expected);
}

TEST(Pictures, AlternativeTextBecomesTheTooltip)
{
    const auto document = fixtures::Read(fixtures::Document(
        "{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn wzDescription}{\\sv F = k\\\\frac\\{q_1 q_2\\}\\{r^2\\} "
        "\\u8776?}}}\\wmetafile8\\picwgoal1500\\pichgoal600" + fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}"));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(PictureAltText(pictures[0]), u"F = k\\frac{q_1 q_2}{r^2} \u2248"_qs);
    EXPECT_FALSE(ImageOf(*document, pictures[0]).isNull());
}

TEST(Pictures, MathMLAndReadingTravelWithThePictureAndUnknownPropertiesAreSkipped)
{
    // The four properties are description, MathML, reading and wzSomethingElse, and the last must
    // leave no trace in any of the three results.
    const auto document = fixtures::Read(fixtures::Document(
        "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv x^2}}{\\sp{\\sn wzMathML}{\\sv <math><msup><mi>x</mi>"
        "<mn>2</mn></msup></math>}}{\\sp{\\sn wzReading}{\\sv x kwadrat}}{\\sp{\\sn wzSomethingElse}{\\sv ?}}}"
        "\\wmetafile8\\picwgoal1500\\pichgoal600" + fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}"));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(PictureAltText(pictures[0]), u"x^2"_qs);
    EXPECT_EQ(PictureMathML(pictures[0]), u"<math><msup><mi>x</mi><mn>2</mn></msup></math>"_qs);
    EXPECT_EQ(PictureReading(pictures[0]), u"x kwadrat"_qs);
}

// Property text is taken a run at a time where it can be: line ends in the source are
// not text, 8-bit bytes and a Symbol font still decode as they do in the text itself.
TEST(Pictures, PropertyTextReadsAsTheDocumentsTextDoes)
{
    const QByteArray property = "<mi>\r\n\\u945?</mi>\r\n<mo>\\'b9\xb9</mo>";
    // In the reading, {\f2 ab} is in font 2, which reads a and b as α and β as in the
    // SymbolFontGreekLetters text row. The trailing {\f2 ab} after the picture checks the same in
    // body text.
    const auto document = fixtures::Read(fixtures::Document(
        "{\\pict{\\*\\picprop{\\sp{\\sn wzMathML}{\\sv " + property + "}}{\\sp{\\sn wzReading}{\\sv {\\f2 ab}a\r\nb}}}"
        "\\wmetafile8\\picwgoal1500\\pichgoal600" + fixtures::Hex(fixtures::StretchDibMetafile(4, 2)) + "}"
        "{\\f2 ab}"));
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(PictureMathML(pictures[0]), u"<mi>\u03B1</mi><mo>ąą</mo>"_qs);
    EXPECT_EQ(PictureReading(pictures[0]), u"αβab"_qs);
    // One position for the picture, then the two Greek letters from the body's font-2 group; no
    // property text reaches the positional text.
    EXPECT_EQ(PositionText(*document), u"\uFFFCαβ"_qs);
}

// Reads the same title with and without objects, and its second paragraph also holds a plain
// formula picture.
class ObjectsAndPictures : public testing::Test {
protected:
    // The help document's title: two of its letters are embedded objects.
    const QByteArray title = fixtures::Document("\\qc\\fs24 " + fixtures::ObjectGroup(48, 22) + "al" +
                                                fixtures::ObjectGroup(48, 22) + "ento\\par " +
                                                fixtures::FormulaPict(100, 30, 1500, 450) + " wz\\'f3r\\par");
};

TEST_F(ObjectsAndPictures, AllowedObjectsShowTheirResultPicture)
{
    // The second argument allows objects, and each object then contributes its result picture as
    // one U+FFFC position.
    const auto document = fixtures::Read(title, true);
    EXPECT_EQ(PositionText(*document), u"\uFFFCal\uFFFCento\n\uFFFC wzór\n"_qs);
    const auto pictures = fixtures::Pictures(*document);
    ASSERT_EQ(pictures.size(), 3u);
    // The display width comes from the object, not from its 48-pixel picture: 47.9333 is 719 / 15.
    EXPECT_EQ(SizeOf(pictures[0]), QSizeF(47.93333333333333, 22));
    // The second object's image still decodes at its own 48 by 22 pixels.
    EXPECT_EQ(ImageOf(*document, pictures[1]).size(), QSize(48, 22));
}

TEST_F(ObjectsAndPictures, WithoutObjectsNeitherObjectsNorPicturesAreTakenIn)
{
    // With objects disallowed, even the formula picture outside any object is left out, and the
    // letters and line ends close up around the gaps.
    const auto document = fixtures::Read(title, false);
    EXPECT_EQ(PositionText(*document), u"alento\n wzór\n"_qs);
    EXPECT_TRUE(fixtures::Pictures(*document).empty());
}

}  // namespace
