#pragma once
// The grammar of a form stream's bytes, decoded once for every reader of it: a pull
// decoder that steps through records and their properties without recursion, and
// hands each property's value over whole.

#include "FormTree.h"

#include "platform/core/ByteCursor.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

// What the next step of the stream holds.
enum class FormEvent {
    Record,      // a component record begins: Head() tells which
    Property,    // a property entry: PropertyName(), then its value through ReadValue()
    Value,       // (inside a value) a value without nested values
    List,        // (inside a value) a list opens
    Collection,  // (inside a value) a collection opens
    Item,        // (inside a value) a collection item opens
    End,         // the innermost open record, list, collection or item ends
    Done,        // the root record has ended
};

struct FormRecordHead {
    std::uint8_t flags = 0;
    std::optional<std::int64_t> childPosition;
    QByteArray className;
    QByteArray objectName;
};

// Fails with "Stream read error" wherever the bytes end inside the root record, and
// with "Invalid stream format" for a wrong signature, an unknown tag, a collection item
// without its list opener, or records nested deeper than kMaxNesting; values nested
// deeper than that are an "Invalid property value". A stream that is too deep is still
// followed to where its too deep part closes, without keeping it, so that a stream that
// ends inside a record says so. Whatever fails inside a property's value comes out
// wrapped as every failure inside a property is: "Error reading <owner>.<name>: …".
class FormDecoder {
public:
    explicit FormDecoder(QByteArrayView stream);

    void ReadSignature();
    FormEvent Next();

    const FormRecordHead& Head() const { return head_; }
    const QByteArray& PropertyName() const { return name_; }
    // The whole value of the property just announced, owner being the display name of
    // the object whose property it is. Binary values point into the stream's bytes.
    FormValue ReadValue(const QString& owner);

    qsizetype Offset() const { return cursor_.Offset(); }

private:
    enum class Frame : std::uint8_t { RecordProperties, RecordChildren, List, Collection, ItemProperties };

    FormValue ReadWholeValue();
    FormEvent Step();
    FormEvent StepRecordProperties();
    FormEvent StepRecordChildren();
    FormEvent StepList();
    FormEvent StepCollection();
    FormEvent StepItemProperties();
    FormEvent ReadRecordHead();
    FormEvent ReadTaggedValue();
    FormEvent ReadPropertyName();
    FormEvent Close();
    std::int64_t ReadInteger(std::uint8_t tag);
    QString ReadWideString();
    void Open(Frame frame);
    [[noreturn]] void RefuseTooDeep();

    TByteCursor cursor_;
    std::vector<Frame> open_;
    bool started_ = false;
    bool valueExpected_ = false;
    bool skipping_ = false;
    FormRecordHead head_;
    QByteArray name_;
    FormValue value_;
    std::optional<std::int64_t> itemIndex_;
};
