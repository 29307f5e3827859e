// Bytes from anywhere: every row must read without a crash or a sanitizer report,
// keep the text around the damage, and stay within what the input justifies.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentText.h"
#include "platform/richedit/MetafileImage.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// One table row: `name` labels the instance through `fixtures::RowName` and `PrintTo`, and
// `damage` is the raw RTF set inside its own `{...}` group between the words "before" and "after".
struct BadCase {
    const char* name;
    QByteArray damage;  // between the texts "before" and "after"
};

// Google Test finds this overload by argument-dependent lookup and prints only the row's name in
// failure messages. Otherwise it would print rows such as the 200000-brace one byte by byte.
void PrintTo(const BadCase& row, std::ostream* os)
{
    *os << row.name;
}

// Joins `count` copies of `part`, so `Repeated("{", 3)` gives "{{{". The single reserve keeps the
// 100000-copy rows from reallocating as they grow.
QByteArray Repeated(const QByteArray& part, int count)
{
    QByteArray out;
    out.reserve(part.size() * count);
    for (int i = 0; i < count; ++i) {
        out += part;
    }
    return out;
}

class DamagedDocuments : public testing::TestWithParam<BadCase> {};

// The damage sits in a group of its own. A reader that recovers at the closing brace keeps
// "before" in front of the damage and "after" behind it, and whatever it makes of the damage lies
// in between.
TEST_P(DamagedDocuments, KeepTheTextAroundTheDamage)
{
    const auto document = fixtures::Read(fixtures::Document("before{" + GetParam().damage + "}after"));
    const QString text = PositionText(*document);
    // Only 40 characters are printed, since the text of a damaged row may be very long.
    EXPECT_TRUE(text.startsWith(u"before"_qs)) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith(u"after"_qs)) << text.right(40).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, DamagedDocuments,
    testing::Values(
        BadCase{"NestingFarBeyondTheLimit", Repeated("{", 100000) + "deep" + Repeated("}", 100000)},
        BadCase{"HugeParameters", "\\fs99999999999999999999999\\li-2147483648\\sl-2147483648\\fi2147483647 x"},
        BadCase{"HugeUnicodeSkip", "\\uc2147483647\\u65 x"},
        BadCase{"HugeColourAndFontIndexes", "\\cf2147483647\\highlight-1\\f-2147483648 x"},
        BadCase{"ManyTabStops", Repeated("\\tx100", 5000) + " x\\par"},
        BadCase{"OddHexInAPicture", "\\pict\\wmetafile8 abc"},
        BadCase{"NonHexInAPicture", "\\pict\\dibitmap0 zz!!--gg"},
        BadCase{"NegativeBinaryLength", "\\pict\\dibitmap0\\bin-5 "},
        BadCase{"PictureInsideAPicture", "\\pict\\wmetafile8{\\pict\\dibitmap0 00}"},
        BadCase{"PictureInAResultInsideAPicture", "\\pict{\\result\\pict}0a0b\\bin1 x"},
        BadCase{"ShapeValueWithoutAPicture", "{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv x}}}"},
        BadCase{"ResultOutsideAnObject", "{\\result x}"},
        BadCase{"ObjectWithoutAResult", "\\object\\objemb{\\*\\objdata 0102}"},
        BadCase{"EscapeAtTheEndOfAGroup", "\\"},
        BadCase{"HexByteCutShort", "\\'4"},
        BadCase{"IgnorableMarkWithoutAWord", "\\*"},
        BadCase{"LongControlWord", "\\" + QByteArray(5000, 'a') + " x"},
        BadCase{"EmptyFontAndColourTables", "\\fonttbl;;;\\colortbl;;;"},
        BadCase{"DibClaimingHugeDimensions",
                fixtures::Pict("\\dibitmap0", fixtures::DibHeaderBytes({40, 30000, 30000, 1, 24, 0, 0}))},
        BadCase{"DibWithZeroWidth", fixtures::Pict("\\dibitmap0", fixtures::DibHeaderBytes({40, 0, 5, 1, 24, 0, 0}))},
        BadCase{"DibWithMostNegativeHeight",
                fixtures::Pict("\\dibitmap0", fixtures::DibHeaderBytes({40, 4, INT32_MIN, 1, 24, 0, 0}))},
        BadCase{"PngClaimingHugeDimensions",
                fixtures::Pict("\\pngblip", QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000fff00000fff00806000000"))}),
    fixtures::RowName());

// `\bin2147483647` claims about 2 GiB of binary data, but only " xyz" follows and the group is
// never closed. The text must be exactly "before": the claimed bytes that do exist are taken as
// data and not as text, and the read stops at the end of the input.
TEST(BadInput, HugeBinaryLengthTakesOnlyWhatIsThere)
{
    const auto document = fixtures::Read("{\\rtf1 before\\bin2147483647 xyz");
    EXPECT_EQ(PositionText(*document), u"before"_qs);
}

TEST(BadInput, EveryCutOfADocumentWithPicturesAndObjectsStillLoads)
{
    const QByteArray whole = fixtures::Document("Tytu\\'b3\\par " + fixtures::ObjectGroup(6, 3) + "{\\b x}" +
                                                fixtures::FormulaPict(5, 2, 300, 120) + "\\'9c\\u322?\\par");
    for (bool objects : {true, false}) {
        TRxRichEdit viewer;
        viewer.SetAllowObjects(objects);
        for (qsizetype length = 1; length < whole.size(); ++length) {
            TMemoryStream stream(whole.left(length));
            viewer.Lines().LoadFromStream(&stream);
            const QString text = viewer.Text();
            // The `\'b3` byte sits a few bytes after "Tytu". The 40-byte margin makes sure the
            // prefix is long enough for it to be read, as "ł" in code page 1250, before the start
            // is checked.
            if (length > 40 + whole.indexOf("Tytu")) {
                EXPECT_TRUE(text.startsWith(u"Tytuł"_qs)) << length;
            }
        }
    }
}

// Any single byte between "a" and "b" may be kept as one character, dropped, or start markup that
// swallows the "b". A backslash, for example, makes `\b` a bold control word. In every case "a"
// must come first and no more than three characters may appear.
TEST(BadInput, EveryByteValueInTheTextIsTakenOrDropped)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray body = QByteArray("a") + static_cast<char>(byte) + "b";
        const auto document = fixtures::Read(fixtures::Document(body));
        const QString text = PositionText(*document);
        EXPECT_TRUE(text.startsWith(u'a')) << byte;
        EXPECT_LE(text.size(), 3) << byte;
    }
}

struct MetafileCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const MetafileCase& row, std::ostream* os)
{
    *os << row.name;
}

// A 4×2 24-bit StretchDIB metafile, the valid base that each row below breaks in exactly one
// field.
QByteArray ValidMetafile()
{
    return fixtures::StretchDibMetafile(4, 2);
}

// Writes `value` little-endian at `at` and `at + 1`, on a copy, so `ValidMetafile()` itself stays
// intact. For example, 0xFFFF at 38 sets both bytes to 0xFF. The offset plus one must lie inside
// `bytes`.
QByteArray WithWord(QByteArray bytes, qsizetype at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
    return bytes;
}

// Offsets into ValidMetafile(): 18-byte header, two 10-byte records, then StretchDIB.
constexpr qsizetype kStretchRecord = 38;
// The metafile header is 18 bytes and the origin and extent records are 10 bytes each, so the
// StretchDIB record starts at 38. Its 6-byte size-and-function head plus 22 bytes of parameters (4
// for the raster operation, 2 for colour usage, 16 for eight coordinates) put the DIB header at
// 66. From there, width is at +4, height at +8, planes at +12, bits at +14, compression at +16 and
// colours used at +32.
constexpr qsizetype kStretchDib = kStretchRecord + 6 + 22;

class CorruptMetafiles : public testing::TestWithParam<MetafileCase> {};

// Each corrupt metafile must decode to nothing. Read as a `\wmetafile8` picture, it must still
// leave the object replacement character U+FFFC between "a" and "b".
TEST_P(CorruptMetafiles, GiveNoPicture)
{
    const QByteArray& bytes = GetParam().bytes;
    EXPECT_FALSE(DecodeMetafileBitmap(bytes).has_value());
    // ... and the document around such a picture keeps its box and text.
    const auto document = fixtures::Read(fixtures::Document("a" + fixtures::Pict("\\wmetafile8", bytes) + "b"));
    EXPECT_EQ(PositionText(*document), u"a\uFFFCb"_qs);
}

// Each row touches one field. For instance, 40 as the width of a 24-bit DIB needs 120-byte rows
// where the data holds 12-byte ones, and cutting at `kStretchDib + 30` stops inside the 40-byte
// DIB header.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CorruptMetafiles,
    testing::Values(
        MetafileCase{"Empty", {}},
        MetafileCase{"HeaderCutShort", ValidMetafile().left(17)},
        MetafileCase{"WrongType", WithWord(ValidMetafile(), 0, 3)},
        MetafileCase{"WrongHeaderSize", WithWord(ValidMetafile(), 2, 12)},
        MetafileCase{"RecordSizeBelowItsHeader", WithWord(ValidMetafile(), 18, 2)},
        MetafileCase{"RecordLongerThanTheFile", WithWord(ValidMetafile(), kStretchRecord, 0xFFFF)},
        MetafileCase{"RecordCutShort", ValidMetafile().left(kStretchDib + 30)},
        MetafileCase{"PaletteColourUsage", WithWord(ValidMetafile(), kStretchRecord + 10, 1)},
        MetafileCase{"DibHeaderSizeUnknown", WithWord(ValidMetafile(), kStretchDib, 64)},
        MetafileCase{"DibTwoPlanes", WithWord(ValidMetafile(), kStretchDib + 12, 2)},
        MetafileCase{"DibFifteenBits", WithWord(ValidMetafile(), kStretchDib + 14, 15)},
        MetafileCase{"DibRunLengthCompressed", WithWord(ValidMetafile(), kStretchDib + 16, 1)},
        MetafileCase{"DibWiderThanItsRows", WithWord(ValidMetafile(), kStretchDib + 4, 40)},
        MetafileCase{"DibTallerThanItsRows", WithWord(ValidMetafile(), kStretchDib + 8, 9)},
        MetafileCase{"DibPaletteLargerThanItsDepthAllows", WithWord(ValidMetafile(), kStretchDib + 32, 257)},
        MetafileCase{"OnlyTheEndRecord", ValidMetafile().left(18) + fixtures::Record(0, {})}),
    fixtures::RowName());

// A 22-byte placeable header, a 4-byte key and 18 zero bytes, comes before the standard header.
// The decoder must step over it and still find the 4×2 bitmap.
TEST(Metafiles, PlaceableHeaderIsSteppedOver)
{
    QByteArray placeable;
    fixtures::Put32(placeable, 0x9AC6CDD7);
    placeable += QByteArray(18, '\0');
    const auto image = DecodeMetafileBitmap(placeable + ValidMetafile());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(4, 2));
}

}  // namespace
