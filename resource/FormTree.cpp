#include "FormTree.h"

#include <limits>

bool FormCollectionItem::operator==(const FormCollectionItem&) const = default;
bool FormValue::operator==(const FormValue&) const = default;
bool FormProperty::operator==(const FormProperty&) const = default;
bool FormRecord::operator==(const FormRecord&) const = default;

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
