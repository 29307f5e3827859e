#pragma once
// A form stream as plain data, without knowing its classes: what the class-blind
// walker reads, what the text form compiles to and what the writer writes.

#include "FormFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct FormProperty;

struct FormCollectionItem {
    std::optional<std::int64_t> index;
    std::vector<FormProperty> properties;

    bool operator==(const FormCollectionItem&) const;
};

struct FormValue {
    TValueType type = vaNull;
    std::int64_t integer = 0;  // the integer tags, and currency as its raw scaled value
    double real = 0;           // extended, single and date
    QByteArray bytes;          // strings and identifiers (Windows-1250), binary data
    QString wide;              // wide strings
    std::vector<QByteArray> members;          // sets
    std::vector<FormValue> list;              // lists
    std::vector<FormCollectionItem> items;    // collections

    // Calls of the text form ("document('Fale.rtf')"): resolved before writing.
    QByteArray function;
    std::vector<FormProperty> arguments;

    bool operator==(const FormValue&) const;
};

struct FormProperty {
    QByteArray name;
    FormValue value;

    bool operator==(const FormProperty&) const;
};

struct FormRecord {
    std::uint8_t flags = 0;
    std::optional<std::int64_t> childPosition;
    QByteArray className;
    QByteArray objectName;
    std::vector<FormProperty> properties;
    std::vector<FormRecord> children;

    bool operator==(const FormRecord&) const;
};

// The 10-byte extended float of tag 5 as a double (rounded, or infinite beyond its range).
double ExtendedToDouble(QByteArrayView bytes);

FormValue IntegerValue(std::int64_t value);  // with the smallest tag that holds it
FormValue IdentValue(const QByteArray& name);
FormValue StringValue(const QByteArray& windows1250);  // short or long by length
FormValue BinaryValue(const QByteArray& bytes);
