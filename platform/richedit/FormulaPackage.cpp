/*
 * Builds in memory an uncompressed zip holding an OpenDocument formula: a mimetype entry,
 * content.xml wrapping the MathML, and a manifest. Local entries are written first, and each one
 * records its offset. Next comes the central directory that points back to those offsets, then the
 * end-of-central-directory record. Every field is either fixed or derived from the entries, so the
 * bytes depend only on the MathML.
 */
#include "FormulaPackage.h"

#include "LittleEndianBytes.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

// Used both as the mimetype entry's content and as the manifest's media type for the package root.
constexpr char kFormulaMediaType[] = "application/vnd.oasis.opendocument.formula";
constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr char kMathNamespace[] = "http://www.w3.org/1998/Math/MathML";

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054B50;
constexpr std::uint16_t kZipVersion = 20;
// Method 0 stores data as is, which is why the compressed and uncompressed sizes written below are
// equal.
constexpr std::uint16_t kStored = 0;
// 1 January 1980, midnight: the earliest date a zip entry can carry, so that the
// same formula always gives the same bytes.
constexpr std::uint16_t kDosTime = 0;
// A DOS date holds the day in bits 0–4, the month in bits 5–8 and the years since 1980 above them,
// so (1 << 5) | 1 means month 1, day 1, year 0.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;

// crc is set before the local entry is written, and offset is set while it is written; the central
// entry needs both.
struct Entry {
    QByteArray name;
    QByteArray data;
    std::uint32_t crc = 0;
    std::uint32_t offset = 0;
};

std::uint32_t Crc32(const QByteArray& data)
{
    // Called with a null buffer, zlib's crc32 returns the starting value a checksum must begin
    // from.
    const uLong initial = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(
        crc32(initial, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

// The fields a local header and a central directory entry share, from the version
// needed to the name's length.
void AppendCommonFields(QByteArray& out, const Entry& entry)
{
    Append16(out, kZipVersion);
    Append16(out, 0);  // flags
    Append16(out, kStored);
    Append16(out, kDosTime);
    Append16(out, kDosDate);
    Append32(out, entry.crc);
    Append32(out, static_cast<std::uint32_t>(entry.data.size()));  // compressed
    Append32(out, static_cast<std::uint32_t>(entry.data.size()));  // uncompressed
    Append16(out, static_cast<std::uint16_t>(entry.name.size()));
    Append16(out, 0);  // extra field length
}

void AppendLocalEntry(QByteArray& out, Entry& entry)
{
    // Taken before the signature is appended, because the central directory points at the start of
    // the local header.
    entry.offset = static_cast<std::uint32_t>(out.size());
    Append32(out, kLocalHeaderSignature);
    AppendCommonFields(out, entry);
    out += entry.name;
    out += entry.data;
}

void AppendCentralEntry(QByteArray& out, const Entry& entry)
{
    Append32(out, kCentralHeaderSignature);
    Append16(out, kZipVersion);  // made by
    AppendCommonFields(out, entry);
    Append16(out, 0);  // comment length
    Append16(out, 0);  // disk number
    Append16(out, 0);  // internal attributes
    Append32(out, 0);  // external attributes
    // The offset recorded by AppendLocalEntry; it is valid only if the local entries were written
    // first.
    Append32(out, entry.offset);
    out += entry.name;
}

QByteArray ContentXml(const QString& mathML)
{
    // The text is trimmed so that leading blanks do not hide the opening tag. For example,
    // "<math><mi>x</mi></math>" becomes "<math xmlns=\"…MathML\"><mi>x</mi></math>", with the
    // attribute inserted at index 5, right after "<math". A root that already declares xmlns=
    // inside its opening tag is left alone.
    QByteArray math = mathML.trimmed().toUtf8();
    // A content document must say which vocabulary its root is in.
    if (math.startsWith("<math") && !math.left(math.indexOf('>')).contains("xmlns=")) {
        math.insert(5, QByteArray(" xmlns=\"") + kMathNamespace + '"');
    }
    // The XML declaration is prepended to every content document.
    return kXmlDeclaration + math;
}

QByteArray Manifest()
{
    return QByteArray(kXmlDeclaration) +
           "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
           "manifest:version=\"1.2\">\n"
           " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"" +
           kFormulaMediaType +
           "\"/>\n"
           " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
           "</manifest:manifest>\n";
}

}  // namespace

QByteArray FormulaPackage(const QString& mathML)
{
    // The mimetype entry is first, as OpenDocument packages put it, and the vector's order is also
    // the central directory's order.
    std::vector<Entry> entries = {
        {"mimetype", kFormulaMediaType},
        {"content.xml", ContentXml(mathML)},
        {"META-INF/manifest.xml", Manifest()},
    };
    QByteArray out;
    for (Entry& entry : entries) {
        entry.crc = Crc32(entry.data);
        AppendLocalEntry(out, entry);
    }
    // The directory starts where the last local entry's data ends.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    for (const Entry& entry : entries) {
        AppendCentralEntry(out, entry);
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size()) - directoryOffset;
    Append32(out, kEndOfCentralDirectorySignature);
    Append16(out, 0);  // this disk
    Append16(out, 0);  // the directory's disk
    // The entry count is written twice: once for this disk and once for all disks, which are the
    // same for a single-disk archive.
    Append16(out, static_cast<std::uint16_t>(entries.size()));
    Append16(out, static_cast<std::uint16_t>(entries.size()));
    Append32(out, directorySize);
    Append32(out, directoryOffset);
    Append16(out, 0);  // comment length
    return out;
}
