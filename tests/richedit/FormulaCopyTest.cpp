// A formula copied on its own travels as math: LibreOffice's embedded-formula pair
// (a formula package and its object descriptor), MathML and the picture, besides the
// text and HTML every copy has. Copies of anything more keep to text and HTML.
#include "RtfFixtures.h"

#include "platform/richedit/FormulaMimeData.h"
#include "platform/richedit/FormulaObjectDescriptor.h"
#include "platform/richedit/FormulaPackage.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What LibreOffice 7.4 itself put on the clipboard as the descriptor of a copied
// formula 1640 x 1061 hundredths of a millimetre in size (xclip, target
// "application/x-openoffice-objectdescriptor-xml;…").
constexpr char kLibreOfficeDescriptorHex[] =
    "50000000ba7a8b07fc547f4585516147"
    "e776a997010000006806000025040000"
    "00000000000000001c0053746172204f"
    "626a6563742044657363726970746f72"
    "2028584d4c29000067452301efcdab89";

// The descriptor made for a 1640 x 1061 size must equal the recorded bytes exactly. Comparing byte
// by byte makes a failure name each differing offset instead of only reporting two unequal arrays.
// The MIME type carries the same size as its width and height attributes, with posx and posy fixed
// at zero.
TEST(FormulaObjectDescriptor, IsByteForByteWhatLibreOfficePutsOnTheClipboard)
{
    const QByteArray expected = QByteArray::fromHex(kLibreOfficeDescriptorHex);
    const QByteArray made = FormulaObjectDescriptor(QSize(1640, 1061));
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of the shorter
    // array.
    ASSERT_EQ(made.size(), expected.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(made[i]), static_cast<unsigned char>(expected[i])) << "byte " << i;
    }
    EXPECT_EQ(FormulaObjectDescriptorMimeType(QSize(1640, 1061)),
              u"application/x-openoffice-objectdescriptor-xml;windows_formatname=\"Star Object Descriptor (XML)\";"
              "classname=\"078B7ABA-54FC-457F-8551-6147E776A997\";typename=\"StarMath 5.0\";viewaspect=\"1\";"
              "width=\"1640\";height=\"1061\";posx=\"0\";posy=\"0\""_qs);
}

TEST(FormulaObjectDescriptor, MeasuresAPictureInHundredthsOfAMillimetre)
{
    // 96 pixels are an inch, 2540 hundredths of a millimetre.
    EXPECT_EQ(HundredthsOfMillimetre(QSizeF(96, 48)), QSize(2540, 1270));
    // The conversion rounds to the nearest hundredth: 100 px is 100 x 2540 / 96 = 2645.83, giving
    // 2646, and 40 px is 1058.33, giving 1058.
    EXPECT_EQ(HundredthsOfMillimetre(QSizeF(100, 40)), QSize(2646, 1058));
}

// A zip read back by hand: local headers in order, then the central directory that
// must agree with them, then its end record.
struct ZipEntry {
    std::string name;
    QByteArray data;
    // The method starts at 0xFFFF, so an entry never filled from a header cannot pass the callers'
    // check for method 0 (stored).
    std::uint16_t method = 0xFFFF;
    std::uint32_t offset = 0;
};

// Zip header fields are little-endian, so both readers decode that byte order whatever the host's.
std::uint16_t At16(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

std::uint32_t At32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

// The standard zlib CRC-32 of the whole array, seeded with crc32(0, Z_NULL, 0), which is the
// checksum zip headers record.
std::uint32_t Crc(const QByteArray& data)
{
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

// Reads the end record from the last 22 bytes, so it expects an archive with no trailing comment.
// From it come the entry count (offset 10), the directory size (12) and the directory start (16).
// It then walks each 46-byte central header and its name, extra and comment fields, and checks the
// local header that header points to. Failures are reported through EXPECTs without stopping, and
// the entries read so far are returned.
std::vector<ZipEntry> ReadZip(const QByteArray& zip)
{
    constexpr qsizetype kEndRecord = 22;
    EXPECT_GE(zip.size(), kEndRecord);
    // Too short to hold an end record: return nothing, so that no field below is read out of
    // range.
    if (zip.size() < kEndRecord) {
        return {};
    }
    const qsizetype end = zip.size() - kEndRecord;
    EXPECT_EQ(At32(zip, end), 0x06054B50u);
    const std::uint16_t count = At16(zip, end + 10);
    const std::uint32_t directorySize = At32(zip, end + 12);
    qsizetype central = At32(zip, end + 16);
    // The directory must end exactly where the end record starts, with nothing between them.
    EXPECT_EQ(central + directorySize, end);

    std::vector<ZipEntry> entries;
    // The bound stops the walk once a fixed 46-byte header would run into the end record, even if
    // count claims more; the final size check then reports the shortfall.
    for (int i = 0; i < count && central + 46 <= end; ++i) {
        EXPECT_EQ(At32(zip, central), 0x02014B50u);
        ZipEntry entry;
        // Central header fields: method at 10, CRC at 16, compressed and uncompressed sizes at 20
        // and 24, name, extra and comment lengths at 28, 30 and 32, local header offset at 42.
        entry.method = At16(zip, central + 10);
        const std::uint32_t crc = At32(zip, central + 16);
        const std::uint32_t size = At32(zip, central + 20);
        // Equal compressed and uncompressed sizes, together with method 0 checked by the callers,
        // mean the data lies in the archive as is.
        EXPECT_EQ(At32(zip, central + 24), size) << "stored entries keep their size";
        const std::uint16_t nameLength = At16(zip, central + 28);
        const qsizetype skip = At16(zip, central + 30) + At16(zip, central + 32);
        entry.offset = At32(zip, central + 42);
        entry.name = zip.mid(central + 46, nameLength).toStdString();
        // Step over the fixed header and its three variable fields to the next central header.
        central += 46 + nameLength + skip;

        // The local header must say the same.
        const qsizetype local = entry.offset;
        // Local header fields: signature, method at 8, CRC at 14, uncompressed size at 22, name
        // and extra lengths at 26 and 28, and the name from 30.
        EXPECT_EQ(At32(zip, local), 0x04034B50u) << entry.name;
        EXPECT_EQ(At16(zip, local + 8), entry.method) << entry.name;
        EXPECT_EQ(At32(zip, local + 14), crc) << entry.name;
        EXPECT_EQ(At32(zip, local + 22), size) << entry.name;
        EXPECT_EQ(zip.mid(local + 30, At16(zip, local + 26)).toStdString(), entry.name);
        // The data follows the local header's own name and extra field, whose extra length may
        // differ from the central directory's.
        const qsizetype data = local + 30 + At16(zip, local + 26) + At16(zip, local + 28);
        // An entry's data must end before the central directory begins, so it cannot overlap it.
        EXPECT_LE(data + size, directorySize == 0 ? end : end - directorySize) << entry.name;
        entry.data = zip.mid(data, size);
        // The CRC computed over the bytes actually taken must match the recorded one, which
        // catches a wrong offset or size.
        EXPECT_EQ(Crc(entry.data), crc) << entry.name;
        entries.push_back(entry);
    }
    // Fewer entries than the end record counts means the walk ran out of directory bytes.
    EXPECT_EQ(entries.size(), count);
    return entries;
}

struct PackageCase {
    std::string name;
    QString mathML;
    QByteArray expectedRoot;  // how content.xml's root element begins
};

void PrintTo(const PackageCase& row, std::ostream* out)
{
    *out << row.name;
}

class FormulaPackageContent : public testing::TestWithParam<PackageCase> {};

// FormulaPackage must give exactly three stored entries in this order. The mimetype entry sits at
// offset 0 and holds the OpenDocument formula media type, as OpenDocument packages require, so the
// file can be identified from its first bytes.
TEST_P(FormulaPackageContent, ReadsBackAsAFormulaDocumentWithTheMimetypeFirstAndStored)
{
    const std::vector<ZipEntry> entries = ReadZip(FormulaPackage(GetParam().mathML));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "mimetype");
    EXPECT_EQ(entries[0].offset, 0u);
    EXPECT_EQ(entries[0].data, "application/vnd.oasis.opendocument.formula");
    EXPECT_EQ(entries[1].name, "content.xml");
    EXPECT_EQ(entries[2].name, "META-INF/manifest.xml");
    for (const ZipEntry& entry : entries) {
        EXPECT_EQ(entry.method, 0) << entry.name;
    }

    const QByteArray content = entries[1].data;
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << content.toStdString();
    // content.xml is the XML declaration, one newline, then the math element. Everything from
    // "<math" on must equal the input trimmed, with a bare <math> given the MathML namespace. In
    // the third row the surrounding newlines are dropped and "ł" is written as the UTF-8 bytes C5
    // 82.
    EXPECT_TRUE(content.mid(content.indexOf('\n') + 1).startsWith(GetParam().expectedRoot)) << content.toStdString();
    EXPECT_EQ(QString::fromUtf8(content.mid(content.indexOf("<math"))),
              QString(GetParam().mathML).trimmed().replace(u"<math>"_qs,
                                                           u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\">"_qs));

    const QByteArray manifest = entries[2].data;
    // The manifest must list the package root as a formula document of version 1.2 and content.xml
    // as text/xml.
    EXPECT_TRUE(manifest.contains("manifest:full-path=\"/\" manifest:version=\"1.2\" "
                                  "manifest:media-type=\"application/vnd.oasis.opendocument.formula\""));
    EXPECT_TRUE(manifest.contains("manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\""));
}

INSTANTIATE_TEST_SUITE_P(
    MathML, FormulaPackageContent,
    testing::Values(
        PackageCase{"WithItsNamespace",
                    u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mi>x</mi></math>"_qs,
                    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"},
        PackageCase{"WithoutANamespaceGetsMathMLs",
                    u"<math><mi>x</mi></math>"_qs, "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">"},
        PackageCase{"PolishLettersAsUtf8", u"\n<math><mtext>siła ciężkości</mtext></math>\n"_qs,
                    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mtext>si\xC5\x82" "a"}),
    fixtures::RowName());

// The first formula's MathML. It already carries its namespace and writes its Greek letters as
// character references, and the copy tests compare it byte for byte.
constexpr char kCoulombMathML[] =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow><mi>F</mi><mo>=</mo>"
    "<mfrac><mn>1</mn><mrow><mn>4</mn><mi>&#x3C0;</mi><msub><mi>&#x3B5;</mi><mn>0</mn></msub></mrow></mfrac>"
    "</mrow></math>";

// Builds an RTF \pict group whose \picprop carries the LaTeX as the shape property wzDescription.
// Only when mathML is not empty does it also carry the MathML as wzMathML. The picture is a 48 x
// 22 metafile with a goal size of 1500 x 600 twips.
QByteArray FormulaGroup(const QByteArray& latex, const QByteArray& mathML)
{
    QByteArray properties = "{\\sp{\\sn wzDescription}{\\sv " + latex + "}}";
    if (!mathML.isEmpty()) {
        properties += "{\\sp{\\sn wzMathML}{\\sv " + mathML + "}}";
    }
    return "{\\pict{\\*\\picprop" + properties + "}\\wmetafile8\\picwgoal1500\\pichgoal600" +
           fixtures::Hex(fixtures::StretchDibMetafile(48, 22)) + "}";
}

// A sheet of two formulas with MathML and one without, each in a paragraph of its own:
// "Prawo:\n" [F] "\n" [E] "\n" [x] "\nkoniec"
class CopiedFormulaSheet : public testing::Test {
protected:
    CopiedFormulaSheet()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(400, 300);
        viewer.View()->show();
        // The description is escaped twice: C++ turns "\\\\frac" into RTF "\\frac" and "\\{" into
        // "\{". The RTF reader turns these back into "\frac" and "{", so the copied text reads "F
        // = \frac{1}{4\pi\varepsilon_0}".
        TMemoryStream stream(fixtures::Document(
            "Prawo:\\par " + FormulaGroup("F = \\\\frac\\{1\\}\\{4\\\\pi\\\\varepsilon_0\\}", kCoulombMathML) + "\\par " +
            FormulaGroup("E = mc^2", "<math><mi>E</mi></math>") + "\\par " + FormulaGroup("x", "") + "\\par koniec"));
        viewer.Lines().LoadFromStream(&stream);
        const QString text = viewer.Text();
        // Each formula is one object replacement character in the text, and their positions fill
        // formulas in document order. With the text laid out as in the sheet's comment and one
        // character per paragraph end, these are 7, 9 and 11.
        for (qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
             at = text.indexOf(QChar::ObjectReplacementCharacter, at + 1)) {
            formulas.push_back(static_cast<int>(at));
        }
    }

    // Selects [start, end), copies through the view, and returns the offered formats sorted, so
    // comparisons ignore the order in which the copy added them.
    QStringList CopiedFormats(int start, int end)
    {
        viewer.SetSelStart(start);
        viewer.SetSelLength(end - start);
        viewer.View()->copy();
        QStringList formats = QApplication::clipboard()->mimeData()->formats();
        formats.sort();
        return formats;
    }

    // The centre of the caret rectangle at position, moved dx pixels to the right. At a formula's
    // position the caret stands at the picture's left edge, so dx picks a point across the
    // picture.
    QPoint PointOn(int position, int dx) const
    {
        QTextCursor cursor(viewer.Document());
        cursor.setPosition(position);
        return viewer.View()->cursorRect(cursor).center() + QPoint(dx, 0);
    }

    TRxRichEdit viewer;
    std::vector<int> formulas;
};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// What any selection other than a lone formula must offer: HTML and plain text, already in sorted
// order.
const QStringList kTodaysFormats = {u"text/html"_qs, u"text/plain"_qs};

TEST_F(CopiedFormulaSheet, OneFormulaOffersItselfAsMathPictureAndLibreOfficeObject)
{
    ASSERT_EQ(formulas.size(), 3u);
    // 1500 x 600 twips are 100 x 40 pixels at 96 dpi: 2646 x 1058 hundredths of a mm.
    const QString descriptorType = FormulaObjectDescriptorMimeType(QSize(2646, 1058));
    // Copying only the first formula adds PNG, MathML, the formula package and a descriptor whose
    // MIME type is built from the picture's size in hundredths of a millimetre.
    EXPECT_EQ(CopiedFormats(formulas[0], formulas[0] + 1),
              Sorted({u"text/html"_qs, u"text/plain"_qs, u"image/png"_qs, kMathMLMimeType, kFormulaEmbedSourceMimeType,
                      descriptorType}));

    const QMimeData* copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), u"F = \\frac{1}{4\\pi\\varepsilon_0}"_qs);
    // The MathML comes back exactly as the document wrote it, and the package's content.xml ends
    // with it unchanged because it already has its namespace.
    EXPECT_EQ(copied->data(kMathMLMimeType), QByteArray(kCoulombMathML));
    EXPECT_EQ(copied->data(descriptorType), FormulaObjectDescriptor(QSize(2646, 1058)));
    const std::vector<ZipEntry> package = ReadZip(copied->data(kFormulaEmbedSourceMimeType));
    ASSERT_EQ(package.size(), 3u);
    EXPECT_TRUE(package[1].data.endsWith(kCoulombMathML));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(copied->data(u"image/png"_qs), "PNG"));
    // The PNG is the metafile's bitmap at its own 48 x 22 pixels, not the 100 x 40 at which it is
    // shown.
    EXPECT_EQ(picture.size(), QSize(48, 22));
}

struct SelectionCase {
    std::string name;
    int from;  // index into the sheet's formulas, or -1 for the start of the text
    int fromOffset;
    int to;
    int toOffset;
    // Whether the formula-only formats, the package and MathML, must be offered.
    bool asFormula;
};

void PrintTo(const SelectionCase& row, std::ostream* out)
{
    *out << row.name;
}

class CopiedSelection : public CopiedFormulaSheet, public testing::WithParamInterface<SelectionCase> {};

TEST_P(CopiedSelection, OffersTheFormulaFormatsOnlyForALoneFormula)
{
    ASSERT_EQ(formulas.size(), 3u);
    const SelectionCase& row = GetParam();
    // A position is a formula's position plus an offset, or the offset alone from the start of the
    // text. If the formulas lie at 7, 9 and 11, TheWholeSheet runs from 0 to 11 + 8 = 19, the end
    // of "koniec". AFormulaWithTheParagraphEndsAroundIt then runs from 6 to 9, taking in the
    // paragraph ends on both sides of the first formula.
    const auto at = [this](int formula, int offset) { return (formula < 0 ? 0 : formulas[formula]) + offset; };
    const QStringList formats = CopiedFormats(at(row.from, row.fromOffset), at(row.to, row.toOffset));
    EXPECT_EQ(formats.contains(kFormulaEmbedSourceMimeType), row.asFormula) << formats.join(u' ').toStdString();
    EXPECT_EQ(formats.contains(kMathMLMimeType), row.asFormula);
    // Anything but a lone formula must offer exactly text and HTML, with no PNG or other extra
    // format.
    if (!row.asFormula) {
        EXPECT_EQ(formats, kTodaysFormats);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, CopiedSelection,
    testing::Values(SelectionCase{"TheSecondFormula", 1, 0, 1, 1, true},
                    SelectionCase{"AFormulaWithTheParagraphEndsAroundIt", 0, -1, 0, 2, true},
                    SelectionCase{"TextAndAFormula", -1, 0, 0, 1, false},
                    SelectionCase{"TwoFormulas", 0, 0, 1, 1, false},
                    SelectionCase{"TheWholeSheet", -1, 0, 2, 8, false},
                    SelectionCase{"TextAlone", -1, 0, -1, 5, false}),
    fixtures::RowName());

TEST_F(CopiedFormulaSheet, AFormulaWithoutMathMLStillOffersItsPicture)
{
    ASSERT_EQ(formulas.size(), 3u);
    // A formula without wzMathML still offers its PNG, but offers neither MathML nor the package
    // and descriptor.
    EXPECT_EQ(CopiedFormats(formulas[2], formulas[2] + 1), Sorted({u"text/html"_qs, u"text/plain"_qs, u"image/png"_qs}));
}

// Lists the actions' texts, with each separator as "-", so a menu's layout compares as one string
// list.
QStringList ActionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts << (action->isSeparator() ? u"-"_qs : action->text());
    }
    return texts;
}

// Returns the first action whose text matches exactly, or null; tests dereference the result only
// where the menu must contain it.
QAction* ActionNamed(const QMenu& menu, const QString& text)
{
    const QList<QAction*> actions = menu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == text; });
    return found != actions.end() ? *found : nullptr;
}

TEST_F(CopiedFormulaSheet, TheMenuOnAFormulaCopiesItWholeAsLatexOrAsMathML)
{
    ASSERT_EQ(formulas.size(), 3u);
    // Either half of the picture is the formula.
    for (const int dx : {10, 80}) {
        // FormulaUnder gives the formula's text position for a point over its picture.
        EXPECT_EQ(viewer.View()->FormulaUnder(PointOn(formulas[0], dx)), formulas[0]) << dx;
    }
    const std::unique_ptr<QMenu> menu = viewer.View()->ContextMenuAt(PointOn(formulas[0], 10));
    const QStringList texts = ActionTexts(*menu);
    // At least five entries: the three formula commands, a separator, and the ordinary menu after
    // it.
    ASSERT_GE(texts.size(), 5) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.mid(0, 4), QStringList({u"Kopiuj wzór"_qs, u"Kopiuj jako LaTeX"_qs, u"Kopiuj jako MathML"_qs, u"-"_qs}));

    // Copying the formula whole puts up the full set of formats, whose plain text is the LaTeX
    // description.
    ActionNamed(*menu, u"Kopiuj wzór"_qs)->trigger();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kFormulaEmbedSourceMimeType));
    EXPECT_EQ(QApplication::clipboard()->text(), u"F = \\frac{1}{4\\pi\\varepsilon_0}"_qs);

    ActionNamed(*menu, u"Kopiuj jako LaTeX"_qs)->trigger();
    // Copying as LaTeX offers plain text and nothing else.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList({u"text/plain"_qs}));
    EXPECT_EQ(QApplication::clipboard()->text(), u"F = \\frac{1}{4\\pi\\varepsilon_0}"_qs);

    // Copying as MathML offers it both as plain text and under the MathML type.
    ActionNamed(*menu, u"Kopiuj jako MathML"_qs)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(kCoulombMathML));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(kMathMLMimeType), QByteArray(kCoulombMathML));
}

TEST_F(CopiedFormulaSheet, TheMenuElsewhereHasNoFormulaCommands)
{
    ASSERT_EQ(formulas.size(), 3u);
    // Position 1 lies inside "Prawo:", so the menu there is the ordinary one: it has no formula
    // commands but is not empty.
    const std::unique_ptr<QMenu> onText = viewer.View()->ContextMenuAt(PointOn(1, 0));
    EXPECT_EQ(ActionNamed(*onText, u"Kopiuj wzór"_qs), nullptr) << ActionTexts(*onText).join(u'|').toStdString();
    EXPECT_FALSE(onText->actions().isEmpty());

    // Beyond the right edge of the picture, on the same line, is not the formula.
    EXPECT_EQ(viewer.View()->FormulaUnder(PointOn(formulas[0], 200)), -1);

    // The third formula has no MathML. Its MathML command stays in the menu but is disabled, while
    // copying the formula whole stays enabled.
    const std::unique_ptr<QMenu> withoutMathML = viewer.View()->ContextMenuAt(PointOn(formulas[2], 10));
    ASSERT_NE(ActionNamed(*withoutMathML, u"Kopiuj jako MathML"_qs), nullptr);
    EXPECT_FALSE(ActionNamed(*withoutMathML, u"Kopiuj jako MathML"_qs)->isEnabled());
    EXPECT_TRUE(ActionNamed(*withoutMathML, u"Kopiuj wzór"_qs)->isEnabled());
}

// The menu is a popup: a search may show another topic while it is open.
TEST_F(CopiedFormulaSheet, AMenuLeftOpenOverAReplacedDocumentCopiesNothing)
{
    ASSERT_EQ(formulas.size(), 3u);
    // The menu is built over the first formula, and then the document is replaced underneath it.
    const std::unique_ptr<QMenu> menu = viewer.View()->ContextMenuAt(PointOn(formulas[0], 10));
    TMemoryStream other(fixtures::Document("inny dzia\\'b3"));
    viewer.Lines().LoadFromStream(&other);
    viewer.View()->AttachPending();
    // A known clipboard text shows whether either command wrote anything.
    QApplication::clipboard()->setText(u"przedtem"_qs);
    for (const QString& command : {u"Kopiuj wzór"_qs, u"Kopiuj jako MathML"_qs}) {
        ActionNamed(*menu, command)->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), u"przedtem"_qs) << command.toStdString();
    }
}

}  // namespace
