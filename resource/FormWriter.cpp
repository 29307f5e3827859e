/*
 * Serialises a FormRecord tree into a byte stream: a four-byte signature, then the root record
 * written depth-first. Writer appends everything to the single buffer out_, which is never
 * cleared, so each Writer serves one Run. A record is an optional flag byte, two length-prefixed
 * names, its properties ended by a zero byte, its children, then its own zero byte. Every value
 * starts with its tag byte, and multi-byte numbers are little-endian. Any value the stream cannot
 * carry aborts the whole write with EPropertyError.
 */
#include "FormWriter.h"

#include "FormErrors.h"

#include <QtEndian>

#include <bit>
#include <cmath>

namespace {

[[noreturn]] void ThrowInvalidValue()
{
    throw EPropertyError(QString::fromUtf16(kInvalidPropertyValue));
}

class Writer {
public:
    QByteArray Run(const FormRecord& root)
    {
        out_.append(kFormSignature, 4);
        Record(root);
        return out_;
    }

private:
    template <typename T>
    void Little(T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        out_.append(raw, sizeof raw);
    }

    void ShortString(const QByteArray& text)
    {
        // The length goes into a single byte, so 255 is the longest string that fits.
        if (text.size() > 255) {
            ThrowInvalidValue();
        }
        out_.append(static_cast<char>(text.size()));
        out_.append(text);
    }

    // Writes the tag, then the value cut to the tag's width. vaInt64 and vaCurrency fall to the
    // default and take eight bytes. For example, vaInt16 with 300 writes the tag, then 0x2C 0x01.
    void Integer(TValueType type, std::int64_t value)
    {
        out_.append(static_cast<char>(type));
        switch (type) {
        case vaInt8:
            out_.append(static_cast<char>(value));
            break;
        case vaInt16:
            Little(static_cast<std::int16_t>(value));
            break;
        case vaInt32:
            Little(static_cast<std::int32_t>(value));
            break;
        default:
            Little(value);
            break;
        }
    }

    void Record(const FormRecord& record)
    {
        // The flag byte is only written when some flag is set. When flags are zero, the record
        // begins directly with its class name.
        if (record.flags != 0) {
            out_.append(static_cast<char>(kRecordPrefix | record.flags));
            if ((record.flags & rfChildPosition) != 0) {
                // A missing position is written as 0. If IntegerValue chooses vaInt64, the
                // position is still written with the vaInt32 tag and four bytes.
                const FormValue position = IntegerValue(record.childPosition.value_or(0));
                Integer(position.type == vaInt64 ? vaInt32 : position.type, position.integer);
            }
        }
        ShortString(record.className);
        ShortString(record.objectName);
        Properties(record.properties);
        for (const FormRecord& child : record.children) {
            Record(child);
        }
        out_.append('\0');
    }

    void Properties(const std::vector<FormProperty>& properties)
    {
        for (const FormProperty& property : properties) {
            ShortString(property.name);
            Value(property.value);
        }
        out_.append('\0');
    }

    void Value(const FormValue& value)
    {
        // A value that still names a function is rejected before anything of it is written.
        if (!value.function.isEmpty()) {
            ThrowInvalidValue();
        }
        switch (value.type) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
        case vaCurrency:
            Integer(value.type, value.integer);
            return;
        default:
            break;
        }
        out_.append(static_cast<char>(value.type));
        switch (value.type) {
        case vaExtended:
            Extended(value.real);
            break;
        case vaSingle:
            // Narrows the value to float and writes the float's four-byte bit pattern.
            Little(std::bit_cast<std::uint32_t>(static_cast<float>(value.real)));
            break;
        case vaDate:
            Little(std::bit_cast<std::uint64_t>(value.real));
            break;
        case vaString:
        case vaIdent:
            ShortString(value.bytes);
            break;
        case vaLString:
        case vaBinary:
            Little(static_cast<std::int32_t>(value.bytes.size()));
            out_.append(value.bytes);
            break;
        case vaWString:
            // The count is in UTF-16 code units, not bytes; each unit then follows as two bytes.
            Little(static_cast<std::int32_t>(value.wide.size()));
            for (const QChar c : value.wide) {
                Little(static_cast<std::uint16_t>(c.unicode()));
            }
            break;
        case vaSet:
            for (const QByteArray& member : value.members) {
                ShortString(member);
            }
            out_.append('\0');
            break;
        case vaList:
            for (const FormValue& element : value.list) {
                Value(element);
            }
            out_.append('\0');
            break;
        case vaCollection:
            // Items writes its own terminating zero byte, so nothing follows here.
            Items(value.items);
            break;
        default:
            break;
        }
    }

    void Items(const std::vector<FormCollectionItem>& items)
    {
        for (const FormCollectionItem& item : items) {
            if (item.index) {
                const FormValue index = IntegerValue(*item.index);
                Integer(index.type == vaInt64 ? vaInt32 : index.type, index.integer);
            }
            out_.append(static_cast<char>(vaList));
            Properties(item.properties);
        }
        out_.append('\0');
    }

    // Writes an 80-bit extended value: a 64-bit mantissa with an explicit leading bit, then the
    // sign and an exponent biased by 16383. For 1.0, frexp gives 0.5 with exponent 1, so the
    // mantissa is 2^63 and high is 0x3FFF. Zero, infinities and NaN keep only the sign bit.
    void Extended(double value)
    {
        std::uint64_t mantissa = 0;
        std::uint16_t high = std::signbit(value) ? 0x8000 : 0;
        if (value != 0 && std::isfinite(value)) {
            int exponent = 0;
            const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
            // Because fraction is below 1, scaling by 2^64 stays under 2^64.
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
            high = static_cast<std::uint16_t>(high | ((exponent - 1 + 16383) & 0x7FFF));
        }
        Little(mantissa);
        Little(high);
    }

    QByteArray out_;
};

}  // namespace

QByteArray WriteForm(const FormRecord& root)
{
    return Writer().Run(root);
}
