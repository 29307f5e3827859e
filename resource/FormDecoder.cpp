/*
 * Decodes a form stream as a pull parser: Step returns one event per call and picks its work from
 * the innermost frame on open_, which is a record's properties, a record's children, a list, a
 * collection or an item's properties, each ended by a zero byte. Next serves the reader of
 * records, and first reads and drops the value of any property it did not fetch through ReadValue.
 * ReadWholeValue drives the same Step loop with a stack of its own to build one FormValue tree, so
 * no nesting is handled by recursion. Open caps the frames at kMaxNesting, and RefuseTooDeep
 * follows the refused part to its close before throwing.
 */
#include "FormDecoder.h"

#include "FormErrors.h"

#include <bit>
#include <cstring>

namespace {

[[noreturn]] void ThrowFormatError()
{
    throw EReadError(QString::fromUtf16(kInvalidStreamFormat));
}

// Decides whether a collection item begins with an index; only the three narrow integer tags
// count.
bool IsIntegerTag(std::uint8_t tag)
{
    return tag == vaInt8 || tag == vaInt16 || tag == vaInt32;
}

// Where the next value of a value being built goes: a list's next element, or the
// value of the property an item has just announced.
struct OpenValue {
    // Set while a list or collection is open; the next value becomes a new element of it.
    FormValue* container = nullptr;
    // Set while a collection item is open; the next value fills its last announced property.
    // Exactly one of the two is set in each entry.
    FormCollectionItem* item = nullptr;
};

// With nothing open, the value read is the whole value itself. Collections never reach the list
// case, because their only children are Item events, which are handled apart.
FormValue& NextSlot(std::vector<OpenValue>& open, FormValue& whole)
{
    if (open.empty()) {
        return whole;
    }
    if (open.back().item != nullptr) {
        return open.back().item->properties.back().value;
    }
    return open.back().container->list.emplace_back();
}

}  // namespace

// The cursor only views the bytes, and binary values keep pointing into them, so the bytes must
// outlive both the decoder and its values.
FormDecoder::FormDecoder(QByteArrayView stream) : cursor_(stream) {}

void FormDecoder::ReadSignature()
{
    // Checking the length first makes a stream shorter than four bytes an invalid format rather
    // than a read error.
    if (cursor_.Remaining() < 4 || std::memcmp(cursor_.ReadBytes(4).data(), kFormSignature, 4) != 0) {
        ThrowFormatError();
    }
}

FormEvent FormDecoder::Next()
{
    // A property whose value the caller skipped is read whole and dropped here, so the next step
    // starts at the next entry.
    if (valueExpected_) {
        ReadWholeValue();
    }
    return Step();
}

FormValue FormDecoder::ReadValue(const QString& owner)
{
    // Kept aside: the properties of collection items inside the value rename name_.
    const QByteArray property = name_;
    try {
        return ReadWholeValue();
    } catch (const Exception& error) {
        throw EReadError(FormatMessage(
            kErrorReading, {owner, QStringLiteral("."), QString::fromLatin1(property), error.Message()}));
    }
}

// Expects a property to have just been announced. A scalar ends the loop after one step. A list
// [1, 2] goes List (whole becomes the list and is opened), Value, Value, End, after which open is
// empty and whole is returned. Each entry pushed here matches a frame that Open pushes in the
// decoder, so each End pops the matching entry.
FormValue FormDecoder::ReadWholeValue()
{
    Q_ASSERT(valueExpected_);
    FormValue whole;
    std::vector<OpenValue> open;
    do {
        switch (Step()) {
        case FormEvent::Value:
            NextSlot(open, whole) = std::move(value_);
            break;
        case FormEvent::List:
        case FormEvent::Collection: {
            FormValue& container = NextSlot(open, whole);
            // Only the type is set; the elements come from the following steps.
            container.type = value_.type;
            open.push_back({&container, nullptr});
            break;
        }
        case FormEvent::Item: {
            // An Item step only comes inside a collection frame, so the innermost entry is the
            // collection.
            FormCollectionItem& item = open.back().container->items.emplace_back();
            item.index = itemIndex_;
            open.push_back({nullptr, &item});
            break;
        }
        case FormEvent::Property:
            // The property starts empty; NextSlot fills it with the next value or list.
            open.back().item->properties.push_back({name_, {}});
            break;
        case FormEvent::End:
            open.pop_back();
            break;
        case FormEvent::Record:
        // Inside a value the decoder's frames are only lists, collections and items, so these
        // events cannot arise.
        case FormEvent::Done:
            Q_UNREACHABLE();
        }
    } while (!open.empty());
    return whole;
}

FormEvent FormDecoder::Step()
{
    // A pending value comes before anything else. Once the root record has closed, every call
    // returns Done and any bytes after it are not read.
    if (valueExpected_) {
        valueExpected_ = false;
        return ReadTaggedValue();
    }
    if (open_.empty()) {
        if (started_) {
            return FormEvent::Done;
        }
        started_ = true;
        return ReadRecordHead();
    }
    switch (open_.back()) {
    case Frame::RecordProperties:
        return StepRecordProperties();
    case Frame::RecordChildren:
        return StepRecordChildren();
    case Frame::List:
        return StepList();
    case Frame::Collection:
        return StepCollection();
    case Frame::ItemProperties:
        return StepItemProperties();
    }
    Q_UNREACHABLE();
}

FormEvent FormDecoder::StepRecordProperties()
{
    // A zero byte ends the properties and is consumed. The frame then becomes the children's, and
    // a second zero ends the record, so a record with neither is its head followed by 00 00.
    if (cursor_.PeekByte() != 0) {
        return ReadPropertyName();
    }
    cursor_.ReadByte();
    open_.back() = Frame::RecordChildren;
    return StepRecordChildren();
}

FormEvent FormDecoder::StepRecordChildren()
{
    return cursor_.PeekByte() == 0 ? Close() : ReadRecordHead();
}

FormEvent FormDecoder::StepList()
{
    return cursor_.PeekByte() == 0 ? Close() : ReadTaggedValue();
}

FormEvent FormDecoder::StepCollection()
{
    if (cursor_.PeekByte() == 0) {
        return Close();
    }
    // Reset so that an item without an index does not keep the previous item's index.
    itemIndex_.reset();
    if (IsIntegerTag(cursor_.PeekByte())) {
        itemIndex_ = ReadInteger(cursor_.ReadByte());
    }
    // After the optional index, the item must open with the vaList tag; anything else is an
    // invalid format.
    if (cursor_.ReadByte() != vaList) {
        ThrowFormatError();
    }
    Open(Frame::ItemProperties);
    return FormEvent::Item;
}

FormEvent FormDecoder::StepItemProperties()
{
    return cursor_.PeekByte() == 0 ? Close() : ReadPropertyName();
}

FormEvent FormDecoder::ReadPropertyName()
{
    name_ = cursor_.ReadShortString().toByteArray();
    // Makes the next Step read this property's value.
    valueExpected_ = true;
    return FormEvent::Property;
}

FormEvent FormDecoder::Close()
{
    cursor_.ReadByte();
    open_.pop_back();
    return FormEvent::End;
}

FormEvent FormDecoder::ReadRecordHead()
{
    // Reset so that a record without a prefix has no flags and no child position.
    head_ = {};
    // A first byte below kRecordPrefix is taken as the start of the class name. With the bytes F2
    // 02 05, the flags are 2, so a child position follows: the tag vaInt8, then 5.
    if (cursor_.PeekByte() >= kRecordPrefix) {
        head_.flags = cursor_.ReadByte() & 0x0F;
        if ((head_.flags & rfChildPosition) != 0) {
            head_.childPosition = ReadInteger(cursor_.ReadByte());
        }
    }
    head_.className = cursor_.ReadShortString().toByteArray();
    head_.objectName = cursor_.ReadShortString().toByteArray();
    Open(Frame::RecordProperties);
    return FormEvent::Record;
}

FormEvent FormDecoder::ReadTaggedValue()
{
    const std::uint8_t tag = cursor_.ReadByte();
    // Tags 0 to 19 are known, and the switch below covers each of them.
    if (tag >= kValueTypeCount) {
        ThrowFormatError();
    }
    value_ = {};
    value_.type = static_cast<TValueType>(tag);
    switch (value_.type) {
    case vaList:
        // A list or collection only opens a frame here; its elements come from later steps.
        Open(Frame::List);
        return FormEvent::List;
    case vaCollection:
        Open(Frame::Collection);
        return FormEvent::Collection;
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
        value_.integer = ReadInteger(tag);
        break;
    case vaInt64:
    case vaCurrency:
        // A currency keeps its raw 64-bit field; nothing is scaled.
        value_.integer = cursor_.ReadInt64();
        break;
    case vaExtended:
        value_.real = ExtendedToDouble(cursor_.ReadBytes(10));
        break;
    case vaSingle:
        // The 32 bits are read as a float and widened to double.
        value_.real = std::bit_cast<float>(static_cast<std::uint32_t>(cursor_.ReadInt32()));
        break;
    case vaDate:
        value_.real = std::bit_cast<double>(static_cast<std::uint64_t>(cursor_.ReadInt64()));
        break;
    case vaString:
    case vaIdent:
        value_.bytes = cursor_.ReadShortString().toByteArray();
        break;
    case vaLString:
        value_.bytes = cursor_.ReadBytes(cursor_.ReadInt32()).toByteArray();
        break;
    case vaBinary: {
        const QByteArrayView data = cursor_.ReadBytes(cursor_.ReadInt32());
        // The bytes are not copied; the value points into the stream's bytes.
        value_.bytes = QByteArray::fromRawData(data.data(), data.size());
        break;
    }
    case vaWString:
        value_.wide = ReadWideString();
        break;
    case vaSet:
        // A set is a run of short strings ended by an empty one, which is not kept.
        for (QByteArrayView member = cursor_.ReadShortString(); !member.isEmpty(); member = cursor_.ReadShortString()) {
            value_.members.push_back(member.toByteArray());
        }
        break;
    }
    return FormEvent::Value;
}

std::int64_t FormDecoder::ReadInteger(std::uint8_t tag)
{
    switch (tag) {
    case vaInt8:
        return cursor_.ReadInt8();
    case vaInt16:
        return cursor_.ReadInt16();
    case vaInt32:
        return cursor_.ReadInt32();
    default:
        // An integer expected with any other tag, such as a child position or an item index, is an
        // invalid format.
        ThrowFormatError();
    }
}

QString FormDecoder::ReadWideString()
{
    const std::int32_t count = cursor_.ReadInt32();
    // The count is checked against the bytes left before anything is allocated. With 5 bytes left,
    // at most 2 characters fit, so a huge or negative count fails as a read error.
    if (count < 0 || count > cursor_.Remaining() / 2) {
        throw EStreamError(QString::fromUtf16(kStreamReadError));
    }
    const QByteArrayView raw = cursor_.ReadBytes(qint64{count} * 2);
    QString text(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        // Each character is two bytes, low byte first, so 41 00 gives 'A'.
        text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                              (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8)));
    }
    return text;
}

void FormDecoder::Open(Frame frame)
{
    // The cap applies once kMaxNesting frames are already open, so the 65th frame is refused. The
    // refused frame is still pushed so that RefuseTooDeep can follow it, and no cap applies while
    // skipping.
    if (!skipping_ && open_.size() >= static_cast<std::size_t>(kMaxNesting)) {
        open_.push_back(frame);
        RefuseTooDeep();
    }
    open_.push_back(frame);
}

void FormDecoder::RefuseTooDeep()
{
    // Follow the too deep part to its close, keeping nothing of it: if the bytes end
    // first, the cursor's read error is the truer message.
    skipping_ = true;
    // Which error is thrown depends on whether the refused frame belongs to a record.
    const bool record = open_.back() == Frame::RecordProperties;
    // Stepping stops once the refused frame has closed and open_ is back to its size before that
    // frame was pushed.
    const std::size_t floor = open_.size() - 1;
    while (open_.size() > floor) {
        Step();
    }
    if (!record) {
        // Only a property's value nests lists, collections and items.
        throw EPropertyError(QString::fromUtf16(kInvalidPropertyValue));
    }
    ThrowFormatError();
}
