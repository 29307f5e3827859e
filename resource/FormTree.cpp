/*
 * Defines equality for the tree types and small builders for common values. Equality compares
 * every field of a value, whatever its type, and recurses through collection items, lists, call
 * arguments and child records. Two values are therefore equal only if their unused fields also
 * match. The builders set the type tag from the content and store the payload in the matching
 * field, leaving the other fields at their defaults.
 */
#include "FormTree.h"

#include <cmath>
#include <cstring>
#include <limits>

// Written out rather than defaulted: clang 14 crashes on defaulted comparisons of
// these mutually recursive types.
bool FormCollectionItem::operator==(const FormCollectionItem& other) const
{
    return index == other.index && properties == other.properties;
}

bool FormValue::operator==(const FormValue& other) const
{
    return type == other.type && integer == other.integer && real == other.real && bytes == other.bytes &&
           wide == other.wide && members == other.members && list == other.list && items == other.items &&
           function == other.function && arguments == other.arguments;
}

bool FormProperty::operator==(const FormProperty& other) const
{
    return name == other.name && value == other.value;
}

bool FormRecord::operator==(const FormRecord& other) const
{
    return flags == other.flags && childPosition == other.childPosition && className == other.className &&
           objectName == other.objectName && properties == other.properties && children == other.children;
}

// Expects at least 10 bytes: eight of mantissa, then two holding sign and exponent, low byte
// first.
double ExtendedToDouble(QByteArrayView bytes)
{
    // 64-bit mantissa with an explicit integer bit, 15-bit exponent biased by 16383,
    // sign in the top bit.
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes.data(), 8);
    const auto high = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[8]) |
                                                 (static_cast<std::uint8_t>(bytes[9]) << 8));
    const int exponent = high & 0x7FFF;
    const double sign = (high & 0x8000) != 0 ? -1.0 : 1.0;
    // All exponent bits set: the shift drops the explicit integer bit, so the value is infinity
    // when no other mantissa bit is set, and NaN otherwise.
    if (exponent == 0x7FFF) {
        return mantissa << 1 == 0 ? sign * INFINITY : NAN;
    }
    // The mantissa counts in units of 2^-63. For 1.0, the mantissa is 2^63 and the exponent 16383,
    // giving 2^63 × 2^(16383 - 16383 - 63) = 1. Converting the 64-bit mantissa rounds it to double
    // precision.
    return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

// Tries the narrowest range first: -128 fits vaInt8, 233 needs vaInt16, 40000 needs vaInt32 and
// 2^31 needs vaInt64.
FormValue IntegerValue(std::int64_t value)
{
    FormValue result;
    result.integer = value;
    if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
        result.type = vaInt8;
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        result.type = vaInt16;
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        result.type = vaInt32;
    } else {
        result.type = vaInt64;
    }
    return result;
}

FormValue IdentValue(const QByteArray& name)
{
    FormValue result;
    result.type = vaIdent;
    result.bytes = name;
    return result;
}

FormValue StringValue(const QByteArray& windows1250)
{
    FormValue result;
    // 255 bytes still make vaString; 256 bytes or more make vaLString.
    result.type = windows1250.size() > 255 ? vaLString : vaString;
    result.bytes = windows1250;
    return result;
}

FormValue BinaryValue(const QByteArray& bytes)
{
    FormValue result;
    result.type = vaBinary;
    result.bytes = bytes;
    return result;
}
