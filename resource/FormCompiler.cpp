/*
 * Compiles form text into its binary stream: it parses the text, resolves the values written as
 * function calls against a base directory, and writes the result. Resolver walks each record and
 * its children. It turns bitmap(), file() and imagelist() calls into bytes and packs each
 * collection item's document() into a stored item. Packed sizes fill the auto properties on each
 * item and, summed, on the record holding the collection. An auto that nothing fills fails the
 * compile.
 */
#include "FormCompiler.h"

#include "FormText.h"
#include "FormWriter.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Windows1250.h"
#include "platform/graphics/Color.h"
#include "store/DaneItem.h"
#include "store/Ratio.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QtEndian>

#include <map>

namespace {

[[noreturn]] void Fail(const QString& message)
{
    throw Exception(message);
}

FormProperty* FindProperty(std::vector<FormProperty>& properties, const char* name)
{
    for (FormProperty& property : properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

bool IsAuto(const FormValue& value)
{
    // Only the bare identifier auto counts; a call named auto does not.
    return value.type == vaIdent && value.function.isEmpty() && value.bytes == "auto";
}

void SetIfAuto(std::vector<FormProperty>& properties, const char* name, const FormValue& computed)
{
    // Explicit values are kept, and an absent property stays absent.
    if (FormProperty* property = FindProperty(properties, name); property != nullptr && IsAuto(property->value)) {
        property->value = computed;
    }
}

// Sizes of one packed document, for the totals of its store.
struct Packed {
    std::int32_t fileSize = 0;
    std::int32_t size = 0;
};

class Resolver {
public:
    explicit Resolver(const QString& baseDirectory) : base_(baseDirectory) {}

    void Record(FormRecord& record)
    {
        Properties(record.properties);
        for (FormRecord& child : record.children) {
            Record(child);
        }
    }

private:
    // Returns the totals of the stored items of any collection among the properties.
    void Properties(std::vector<FormProperty>& properties)
    {
        Packed totals;
        bool holdsItems = false;
        // Items of a collection go through Item, which also resolves their own properties; any
        // other value goes through Value.
        for (FormProperty& property : properties) {
            if (property.value.type == vaCollection && property.value.function.isEmpty()) {
                for (FormCollectionItem& item : property.value.items) {
                    const Packed packed = Item(item.properties);
                    totals.fileSize += packed.fileSize;
                    totals.size += packed.size;
                    holdsItems = true;
                }
            } else {
                Value(property.value);
            }
        }
        // The totals are written only when some collection had items. With none, an auto among
        // these names is left for the check below to reject.
        if (holdsItems) {
            SetIfAuto(properties, "OriginalSize", IntegerValue(totals.fileSize));
            SetIfAuto(properties, "Size", IntegerValue(totals.size));
            SetIfAuto(properties, "Ratio", StringValue(FormatRatio(totals.size, totals.fileSize, QStringLiteral(",")).toLatin1()));
        }
        for (const FormProperty& property : properties) {
            if (IsAuto(property.value)) {
                Fail(QStringLiteral("'%1 = auto' has nothing to be computed from").arg(QString::fromLatin1(property.name)));
            }
        }
    }

    Packed Item(std::vector<FormProperty>& properties)
    {
        Packed packed;
        FormProperty* stored = FindProperty(properties, "StoredItem");
        // Only a document() call is packed. Without one, both sizes stay 0 for the auto fills
        // below.
        if (stored != nullptr && stored->value.function == "document") {
            packed = Document(*stored, Level(properties));
            // A stored value of exactly four bytes holds no document, and the property is removed
            // by its index in the vector.
            if (stored->value.bytes.size() == 4) {
                // An empty document has no stored bytes, and no "StoredItem" at all.
                properties.erase(properties.begin() + (stored - properties.data()));
            }
        }
        // These are filled before Properties runs, since Properties fails on any auto still left.
        SetIfAuto(properties, "FileSize", IntegerValue(packed.fileSize));
        SetIfAuto(properties, "Size", IntegerValue(packed.size));
        SetIfAuto(properties, "Ratio", StringValue(FormatRatio(packed.size, packed.fileSize, QStringLiteral(",")).toLatin1()));
        Properties(properties);
        return packed;
    }

    static TCompressionLevel Level(std::vector<FormProperty>& properties)
    {
        // The level is named by a key of TCompressionLevel; with no Compression property,
        // clDefault is used.
        const FormProperty* property = FindProperty(properties, "Compression");
        if (property == nullptr) {
            return clDefault;
        }
        bool ok = false;
        const int level = QMetaEnum::fromType<TCompressionLevel>().keyToValue(property->value.bytes.constData(), &ok);
        if (!ok) {
            Fail(QStringLiteral("unknown compression level '%1'").arg(QString::fromLatin1(property->value.bytes)));
        }
        return static_cast<TCompressionLevel>(level);
    }

    Packed Document(FormProperty& stored, TCompressionLevel level)
    {
        const QByteArray document = ReadFile(PathArgument(stored.value));
        TDaneItem item;
        item.SetCompression(level);
        TMemoryStream source(document);
        item.PackFrom(&source);
        TMemoryStream value;
        item.WriteStoredItem(value);
        stored.value = BinaryValue(value.Bytes());
        // The first size is the file as read, the second is the item's Size() after packing.
        return {static_cast<std::int32_t>(document.size()), item.Size()};
    }

    void Value(FormValue& value)
    {
        // List elements are resolved first, depth first, so calls nested in a list are replaced
        // too.
        for (FormValue& element : value.list) {
            Value(element);
        }
        if (value.function.isEmpty()) {
            return;
        }
        const QByteArray function = value.function;
        if (function == "bitmap") {
            value = BinaryValue(BitmapFraming(ReadFile(PathArgument(value))));
        } else if (function == "file") {
            value = BinaryValue(ReadFile(PathArgument(value)));
        } else if (function == "imagelist") {
            value = BinaryValue(ImageList(value.arguments));
        } else {
            Fail(QStringLiteral("unknown function '%1'").arg(QString::fromLatin1(function)));
        }
    }

    static QString PathArgument(const FormValue& call)
    {
        // Each of these calls takes exactly one string argument, decoded from Windows-1250 bytes
        // into the file name.
        if (call.arguments.size() != 1 || call.arguments.front().value.type != vaString) {
            Fail(QStringLiteral("%1() takes one file name").arg(QString::fromLatin1(call.function)));
        }
        return FromWindows1250(call.arguments.front().value.bytes);
    }

    QByteArray ReadFile(const QString& path) const
    {
        // Relative names are taken from the base directory; QDir::filePath leaves an absolute one
        // as it is.
        QFile file(base_.filePath(path));
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("cannot read '%1'").arg(file.fileName()));
        }
        return file.readAll();
    }

    static QByteArray BitmapFraming(const QByteArray& bmp)
    {
        QByteArray value;
        // The class name goes first with a leading length byte that equals its seven characters,
        // then the BMP's size as a little-endian 32-bit count.
        value.append(char(7)).append("TBitmap");
        char size[4];
        qToLittleEndian(static_cast<std::int32_t>(bmp.size()), size);
        value.append(size, 4).append(bmp);
        return value;
    }

    QByteArray ImageList(const std::vector<FormProperty>& arguments);

    QDir base_;
};

// A BMP file as the image list stream holds it: cut to what its header describes, with
// the file header's size field holding only the size of the headers and palette.
QByteArray ImageListBitmap(QByteArray bmp, int width, int height, int bitCount, const QString& what)
{
    // 54 bytes are the file header and the information header together. The offsets read below are
    // the standard BMP fields for the pixel data start, width, height and bits per pixel.
    if (bmp.size() < 54 || !bmp.startsWith("BM")) {
        Fail(QStringLiteral("%1 is not a BMP file").arg(what));
    }
    const auto at32 = [&](int offset) { return qFromLittleEndian<std::int32_t>(bmp.constData() + offset); };
    const std::int32_t offBits = at32(10);
    const std::int32_t fileWidth = at32(18);
    const std::int32_t fileHeight = at32(22);
    const int fileBits = qFromLittleEndian<std::uint16_t>(bmp.constData() + 28);
    // The height is compared by absolute value, since a top-down BMP stores it as a negative
    // number.
    if (fileWidth != width || std::abs(fileHeight) != height || fileBits != bitCount) {
        Fail(QStringLiteral("%1 must be %2 x %3 at %4 bits per pixel").arg(what).arg(width).arg(height).arg(bitCount));
    }
    // Each pixel row is padded to a multiple of four bytes. For example, a mask 20 wide and 16
    // tall at 1 bit gives (20 + 31) / 32 * 4 = 4 bytes a row, so offBits + 64 bytes are kept.
    const qint64 stride = (qint64{width} * bitCount + 31) / 32 * 4;
    const qint64 length = offBits + stride * height;
    if (offBits < 54 || length > bmp.size()) {
        Fail(QStringLiteral("%1 is shorter than its header says").arg(what));
    }
    bmp.truncate(length);
    qToLittleEndian(offBits, bmp.data() + 2);
    return bmp;
}

QByteArray Resolver::ImageList(const std::vector<FormProperty>& arguments)
{
    std::map<QByteArray, FormValue> named;
    for (const FormProperty& argument : arguments) {
        named[argument.name] = argument.value;
    }
    const auto number = [&](const char* name, std::int64_t fallback, bool required) -> std::int64_t {
        auto found = named.find(name);
        if (found == named.end()) {
            if (required) {
                Fail(QStringLiteral("imagelist() needs %1").arg(QLatin1String(name)));
            }
            return fallback;
        }
        // An identifier is read as a TColor name, so the background can be given as a colour
        // constant.
        if (found->second.type == vaIdent) {
            bool ok = false;
            const int value = QMetaEnum::fromType<TColor>().keyToValue(found->second.bytes.constData(), &ok);
            if (!ok) {
                Fail(QStringLiteral("unknown colour '%1'").arg(QString::fromLatin1(found->second.bytes)));
            }
            return value;
        }
        return found->second.integer;
    };
    const auto file = [&](const char* name) {
        auto found = named.find(name);
        if (found == named.end() || found->second.type != vaString) {
            Fail(QStringLiteral("imagelist() needs %1: 'file.bmp'").arg(QLatin1String(name)));
        }
        return ReadFile(FromWindows1250(found->second.bytes));
    };
    const auto count = static_cast<int>(number("count", 0, true));
    const auto capacity = static_cast<int>(number("capacity", count, false));
    const auto width = static_cast<int>(number("width", 0, true));
    const auto height = static_cast<int>(number("height", 0, true));
    // Both bitmaps hold four images a row, so rows round up. With capacity defaulting to count, a
    // capacity of 5 gives 2 rows, and each bitmap must be 4 × width wide and 2 × height tall.
    const int rows = (capacity + 3) / 4;

    QByteArray out("IL");
    // Each header field is written as 16-bit little-endian, so only the low 16 bits of a value are
    // kept.
    const auto put16 = [&](std::int64_t value) {
        char raw[2];
        qToLittleEndian(static_cast<std::uint16_t>(value), raw);
        out.append(raw, 2);
    };
    put16(0x0101);
    put16(count);
    put16(capacity);
    put16(number("grow", 4, false));
    put16(width);
    put16(height);
    char colour[4];
    // The background alone takes 32 bits, and -1 is written when it is not given.
    qToLittleEndian(static_cast<std::int32_t>(number("background", -1, false)), colour);
    out.append(colour, 4);
    put16(number("flags", 0x00FF, false));
    for (int i = 0; i < 4; ++i) {
        put16(-1);
    }
    // The colour bitmap must be 32 bits per pixel and the mask 1 bit. A size or depth mismatch
    // fails with the bitmap's name.
    out += ImageListBitmap(file("colour"), 4 * width, rows * height, 32, QStringLiteral("the colour bitmap"));
    out += ImageListBitmap(file("mask"), 4 * width, rows * height, 1, QStringLiteral("the mask"));
    out += QByteArray(static_cast<qsizetype>(number("padding", 0, false)), '\0');
    return out;
}

}  // namespace

void ResolveFormValues(FormRecord& root, const QString& baseDirectory)
{
    Resolver(baseDirectory).Record(root);
}

// The tree is resolved in place before writing, so WriteForm sees the bytes read from files and
// the computed sizes instead of calls and autos.
QByteArray CompileFormText(const QString& text, const QString& baseDirectory)
{
    FormRecord root = ParseFormText(text);
    ResolveFormValues(root, baseDirectory);
    return WriteForm(root);
}
