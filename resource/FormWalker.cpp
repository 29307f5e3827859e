#include "FormWalker.h"

#include "platform/core/ByteCursor.h"
#include "FormErrors.h"

#include <bit>
#include <cstring>

namespace {

[[noreturn]] void ThrowFormatError()
{
    throw EReadError(QString::fromUtf16(kInvalidStreamFormat));
}

class Walker {
public:
    explicit Walker(QByteArrayView bytes) : cursor_(bytes), bytes_(bytes) {}

    FormWalk Run()
    {
        if (cursor_.Remaining() < 4 || std::memcmp(bytes_.data(), kFormSignature, 4) != 0) {
            ThrowFormatError();
        }
        cursor_.Skip(4);
        FormWalk walk;
        walk.root = Record(0);
        walk.endOffset = cursor_.Offset();
        return walk;
    }

private:
    FormRecord Record(int depth)
    {
        Nest(depth);
        FormRecord record;
        if (cursor_.PeekByte() >= kRecordPrefix) {
            record.flags = cursor_.ReadByte() & 0x0F;
            if ((record.flags & rfChildPosition) != 0) {
                record.childPosition = Integer(cursor_.ReadByte());
            }
        }
        record.className = cursor_.ReadShortString().toByteArray();
        record.objectName = cursor_.ReadShortString().toByteArray();
        record.properties = Properties(depth);
        while (cursor_.PeekByte() != 0) {
            record.children.push_back(Record(depth + 1));
        }
        cursor_.ReadByte();
        return record;
    }

    std::vector<FormProperty> Properties(int depth)
    {
        std::vector<FormProperty> properties;
        while (cursor_.PeekByte() != 0) {
            FormProperty property;
            property.name = cursor_.ReadShortString().toByteArray();
            property.value = Value(depth + 1);
            properties.push_back(std::move(property));
        }
        cursor_.ReadByte();
        return properties;
    }

    std::int64_t Integer(std::uint8_t tag)
    {
        switch (tag) {
        case vaInt8:
            return cursor_.ReadInt8();
        case vaInt16:
            return cursor_.ReadInt16();
        case vaInt32:
            return cursor_.ReadInt32();
        default:
            ThrowFormatError();
        }
    }

    FormValue Value(int depth)
    {
        Nest(depth);
        FormValue value;
        const std::uint8_t tag = cursor_.ReadByte();
        if (tag >= kValueTypeCount) {
            ThrowFormatError();
        }
        value.type = static_cast<TValueType>(tag);
        switch (value.type) {
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
            value.integer = Integer(tag);
            break;
        case vaInt64:
        case vaCurrency:
            value.integer = cursor_.ReadInt64();
            break;
        case vaExtended:
            value.real = ExtendedToDouble(cursor_.ReadBytes(10));
            break;
        case vaSingle:
            value.real = std::bit_cast<float>(static_cast<std::uint32_t>(cursor_.ReadInt32()));
            break;
        case vaDate:
            value.real = std::bit_cast<double>(static_cast<std::uint64_t>(cursor_.ReadInt64()));
            break;
        case vaString:
        case vaIdent:
            value.bytes = cursor_.ReadShortString().toByteArray();
            break;
        case vaLString:
            value.bytes = cursor_.ReadBytes(cursor_.ReadInt32()).toByteArray();
            break;
        case vaBinary: {
            const QByteArrayView data = cursor_.ReadBytes(cursor_.ReadInt32());
            value.bytes = QByteArray::fromRawData(data.data(), data.size());
            break;
        }
        case vaWString:
            value.wide = WideString();
            break;
        case vaSet:
            for (QByteArrayView member = cursor_.ReadShortString(); !member.isEmpty();
                 member = cursor_.ReadShortString()) {
                value.members.push_back(member.toByteArray());
            }
            break;
        case vaList:
            while (cursor_.PeekByte() != 0) {
                value.list.push_back(Value(depth + 1));
            }
            cursor_.ReadByte();
            break;
        case vaCollection:
            value.items = Items(depth);
            break;
        }
        return value;
    }

    QString WideString()
    {
        const std::int32_t count = cursor_.ReadInt32();
        if (count < 0 || count > cursor_.Remaining() / 2) {
            throw EStreamError(QString::fromUtf16(kStreamReadError));
        }
        const QByteArrayView raw = cursor_.ReadBytes(qint64{count} * 2);
        QString text(count, Qt::Uninitialized);
        for (qsizetype i = 0; i < count; ++i) {
            text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                                  (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8)));
        }
        return text;
    }

    std::vector<FormCollectionItem> Items(int depth)
    {
        std::vector<FormCollectionItem> items;
        while (cursor_.PeekByte() != 0) {
            FormCollectionItem item;
            const std::uint8_t next = cursor_.PeekByte();
            if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
                item.index = Integer(cursor_.ReadByte());
            }
            if (cursor_.ReadByte() != vaList) {
                ThrowFormatError();
            }
            item.properties = Properties(depth + 1);
            items.push_back(std::move(item));
        }
        cursor_.ReadByte();
        return items;
    }

    static void Nest(int depth)
    {
        if (depth > kMaxNesting) {
            ThrowFormatError();
        }
    }

    TByteCursor cursor_;
    QByteArrayView bytes_;
};

void CountValue(const FormValue& value, FormStats& stats);

void CountProperties(const std::vector<FormProperty>& properties, FormStats& stats)
{
    for (const FormProperty& property : properties) {
        CountValue(property.value, stats);
    }
}

void CountValue(const FormValue& value, FormStats& stats)
{
    ++stats.values;
    ++stats.valuesByTag[value.type];
    stats.binaryValues += value.type == vaBinary ? 1 : 0;
    for (const FormValue& element : value.list) {
        CountValue(element, stats);
    }
    for (const FormCollectionItem& item : value.items) {
        ++stats.collectionItems;
        CountProperties(item.properties, stats);
    }
}

void CountRecord(const FormRecord& record, FormStats& stats)
{
    ++stats.records;
    CountProperties(record.properties, stats);
    for (const FormRecord& child : record.children) {
        CountRecord(child, stats);
    }
}

}  // namespace

FormWalk WalkForm(QByteArrayView bytes)
{
    return Walker(bytes).Run();
}

FormStats CountForm(const FormRecord& root)
{
    FormStats stats;
    CountRecord(root, stats);
    return stats;
}
