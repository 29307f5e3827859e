#include "FormReader.h"

#include "platform/core/ByteCursor.h"
#include "FormErrors.h"
#include "FormFormat.h"
#include "FormTree.h"

#include "platform/core/Collection.h"
#include "platform/core/Events.h"
#include "platform/core/TextCompare.h"
#include "platform/core/ValueReader.h"
#include "platform/core/Windows1250.h"
#include "platform/graphics/Color.h"

#include <QMetaProperty>
#include <QPointer>
#include <QVariant>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace {

[[noreturn]] void ThrowInvalidValue()
{
    throw EPropertyError(QString::fromUtf16(kInvalidPropertyValue));
}

[[noreturn]] void ThrowFormatError()
{
    throw EReadError(QString::fromUtf16(kInvalidStreamFormat));
}

bool IsIntegerTag(std::uint8_t tag)
{
    return tag == vaInt8 || tag == vaInt16 || tag == vaInt32;
}

std::int32_t ReadIntegerPayload(TByteCursor& cursor, std::uint8_t tag)
{
    switch (tag) {
    case vaInt8:
        return cursor.ReadInt8();
    case vaInt16:
        return cursor.ReadInt16();
    case vaInt32:
        return cursor.ReadInt32();
    default:
        ThrowInvalidValue();
    }
}

QString ReadStringPayload(TByteCursor& cursor, std::uint8_t tag)
{
    switch (tag) {
    case vaString:
        return FromWindows1250(cursor.ReadShortString());
    case vaLString:
        return FromWindows1250(cursor.ReadBytes(cursor.ReadInt32()));
    case vaWString: {
        const std::int32_t count = cursor.ReadInt32();
        const QByteArrayView raw = cursor.ReadBytes(count < 0 ? -1 : qint64{count} * 2);
        QString text(count, Qt::Uninitialized);
        std::memcpy(text.data(), raw.data(), static_cast<std::size_t>(raw.size()));
        return text;  // UTF-16LE, the byte order of every machine we run on
    }
    default:
        ThrowInvalidValue();
    }
}

// The values a class reads itself, taken straight from the cursor.
class CursorValueReader final : public TValueReader {
public:
    explicit CursorValueReader(TByteCursor& cursor) : cursor_(cursor) {}

    std::int32_t ReadInteger() override { return ReadIntegerPayload(cursor_, cursor_.ReadByte()); }
    QString ReadString() override { return ReadStringPayload(cursor_, cursor_.ReadByte()); }
    TMemoryStream ReadBinary() override
    {
        if (cursor_.ReadByte() != vaBinary) {
            ThrowInvalidValue();
        }
        const QByteArrayView data = cursor_.ReadBytes(cursor_.ReadInt32());
        return TMemoryStream(data.toByteArray());
    }

private:
    TByteCursor& cursor_;
};

// A reference to a component by name, set once every component exists.
struct Fixup {
    QPointer<QObject> target;
    QMetaProperty property;
    QString componentName;
    QString objectName;
    QString path;
};

class FormReader {
public:
    FormReader(TComponent& root, const TFormClasses& classes, QByteArrayView stream)
        : root_(root), classes_(classes), cursor_(stream), values_(cursor_)
    {
    }

    void Run()
    {
        if (cursor_.Remaining() < 4 || std::memcmp(cursor_.ReadBytes(4).data(), kFormSignature, 4) != 0) {
            ThrowFormatError();
        }
        root_.BeginLoading();
        ReadRecord(&root_, nullptr);
        ResolveFixups();
        root_.Loaded();
        for (const QPointer<TComponent>& component : loaded_) {
            if (component) {
                component->Loaded();
            }
        }
    }

private:
    // Guards the stack against hostile nesting of records, lists and collections.
    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(depth)
        {
            if (++depth_ > kMaxNesting) {
                --depth_;
                ThrowFormatError();
            }
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    void ReadRecord(TComponent* existing, TComponent* parent)
    {
        Nesting nesting(depth_);
        std::uint8_t flags = 0;
        if (cursor_.PeekByte() >= kRecordPrefix) {
            flags = cursor_.ReadByte() & 0x0F;
            if ((flags & rfChildPosition) != 0) {
                ReadIntegerPayload(cursor_, cursor_.ReadByte());
            }
        }
        const QString className = FromWindows1250(cursor_.ReadShortString());
        const QString objectName = FromWindows1250(cursor_.ReadShortString());
        TComponent* component = existing;
        if (component == nullptr) {
            component = CreateComponent(className, objectName, flags, parent);
        } else {
            component->SetName(objectName);
        }
        ReadProperties(*component, DisplayName(*component));
        while (cursor_.PeekByte() != 0) {
            ReadRecord(nullptr, component);
        }
        cursor_.ReadByte();
        if (component != &root_) {
            loaded_.append(component);
        }
    }

    const QMetaObject* FindClass(const QString& className) const
    {
        for (const QMetaObject* meta : classes_.componentClasses) {
            if (SameTextAscii(QString::fromLatin1(meta->className()), className)) {
                return meta;
            }
        }
        return nullptr;
    }

    TComponent* CreateComponent(const QString& className, const QString& objectName, std::uint8_t flags,
                                TComponent* parent)
    {
        const QMetaObject* meta = FindClass(className);
        if (meta == nullptr) {
            throw EClassNotFound(FormatMessage(kClassNotFound, {className}));
        }
        if ((flags & rfInherited) != 0) {
            if (TComponent* found = root_.FindComponent(objectName); found != nullptr && found->metaObject() == meta) {
                found->BeginLoading();
                return found;
            }
        }
        QObject* made = meta->newInstance(Q_ARG(TComponent*, &root_));
        auto* component = qobject_cast<TComponent*>(made);
        if (component == nullptr) {
            delete made;
            throw EClassNotFound(FormatMessage(kClassNotFound, {className}));
        }
        component->BeginLoading();
        component->SetParentComponent(parent);
        component->SetName(objectName);
        if (auto field = classes_.fields.constFind(objectName); field != classes_.fields.cend() && !(*field)(component)) {
            ThrowFormatError();
        }
        return component;
    }

    static QString DisplayName(const TPersistent& object)
    {
        const auto* component = qobject_cast<const TComponent*>(&object);
        return component != nullptr && !component->Name().isEmpty() ? component->Name() : object.ClassName();
    }

    void ReadProperties(TPersistent& object, const QString& displayName)
    {
        while (cursor_.PeekByte() != 0) {
            const QByteArray path = cursor_.ReadShortString().toByteArray();
            try {
                ApplyProperty(object, path, displayName);
            } catch (const Exception& error) {
                throw EReadError(FormatMessage(
                    kErrorReading, {displayName, QStringLiteral("."), QString::fromLatin1(path), error.Message()}));
            }
        }
        cursor_.ReadByte();
    }

    void ApplyProperty(TPersistent& object, const QByteArray& path, const QString& displayName)
    {
        const QList<QByteArray> parts = path.split('.');
        QObject* target = &object;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            target = ObjectProperty(*target, parts[i]);
        }
        const QByteArray& name = parts.back();
        auto* persistent = qobject_cast<TPersistent*>(target);
        if (persistent != nullptr) {
            if (TEventSlot* slot = persistent->EventSlot(QString::fromLatin1(name))) {
                BindHandler(*slot);
                return;
            }
        }
        const int index = name.isEmpty() ? -1 : target->metaObject()->indexOfProperty(name.constData());
        if (index >= 0) {
            SetProperty(*target, target->metaObject()->property(index), displayName, path);
            return;
        }
        if (persistent == nullptr || !persistent->ReadCustomValue(QString::fromLatin1(name), values_)) {
            throw EPropertyError(QString::fromUtf16(kUnknownProperty));
        }
    }

    static QObject* ObjectProperty(QObject& object, const QByteArray& name)
    {
        const int index = name.isEmpty() ? -1 : object.metaObject()->indexOfProperty(name.constData());
        if (index < 0) {
            throw EPropertyError(QString::fromUtf16(kInvalidPropertyPath));
        }
        const QMetaProperty property = object.metaObject()->property(index);
        if (!(property.metaType().flags() & QMetaType::PointerToQObject)) {
            throw EPropertyError(QString::fromUtf16(kInvalidPropertyPath));
        }
        QObject* value = property.read(&object).value<QObject*>();
        if (value == nullptr) {
            throw EPropertyError(QString::fromUtf16(kInvalidPropertyPath));
        }
        return value;
    }

    void BindHandler(TEventSlot& slot)
    {
        const std::uint8_t tag = cursor_.ReadByte();
        if (tag == vaNil) {
            slot.Unbind();
            return;
        }
        if (tag != vaIdent) {
            ThrowInvalidValue();
        }
        const QByteArray name = cursor_.ReadShortString().toByteArray();
        const QMetaObject* meta = root_.metaObject();
        // Only the form's own methods are handlers, not those every QObject has.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.name() == name && slot.BindMethod(&root_, method)) {
                return;
            }
        }
        ThrowInvalidValue();
    }

    void SetProperty(QObject& target, const QMetaProperty& property, const QString& displayName,
                     const QByteArray& path)
    {
        const std::uint8_t tag = cursor_.ReadByte();
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            SetObjectProperty(target, property, tag, displayName, path);
            return;
        }
        if (!property.isWritable()) {
            throw EPropertyError(QString::fromUtf16(kReadOnlyProperty));
        }
        if (!property.write(&target, ValueFor(property, tag))) {
            ThrowInvalidValue();
        }
    }

    QVariant ValueFor(const QMetaProperty& property, std::uint8_t tag)
    {
        if (property.isEnumType()) {
            return EnumValue(property.enumerator(), property.isFlagType(), tag);
        }
        switch (property.metaType().id()) {
        case QMetaType::Bool:
            if (tag != vaFalse && tag != vaTrue) {
                ThrowInvalidValue();
            }
            return tag == vaTrue;
        case QMetaType::Int:
            return ReadIntegerPayload(cursor_, tag);
        case QMetaType::LongLong:
            return tag == vaInt64 ? cursor_.ReadInt64() : qint64{ReadIntegerPayload(cursor_, tag)};
        case QMetaType::QString:
            return ReadStringPayload(cursor_, tag);
        case QMetaType::Double:
            return ReadReal(tag);
        default:
            ThrowInvalidValue();
        }
    }

    double ReadReal(std::uint8_t tag)
    {
        switch (tag) {
        case vaExtended:
            return ExtendedToDouble(cursor_.ReadBytes(10));
        case vaSingle:
            return std::bit_cast<float>(static_cast<std::uint32_t>(cursor_.ReadInt32()));
        case vaDate:
            return std::bit_cast<double>(static_cast<std::uint64_t>(cursor_.ReadInt64()));
        default:
            return ReadIntegerPayload(cursor_, tag);
        }
    }

    QVariant EnumValue(const QMetaEnum& enumeration, bool isSet, std::uint8_t tag)
    {
        if (isSet) {
            if (tag != vaSet) {
                ThrowInvalidValue();
            }
            int bits = 0;
            for (QByteArray member = cursor_.ReadShortString().toByteArray(); !member.isEmpty();
                 member = cursor_.ReadShortString().toByteArray()) {
                bits |= KeyValue(enumeration, member);
            }
            return bits;
        }
        if (tag == vaIdent) {
            return KeyValue(enumeration, cursor_.ReadShortString().toByteArray());
        }
        if (IsIntegerTag(tag) && IsIntegerWithNamedConstants(enumeration.name())) {
            return ReadIntegerPayload(cursor_, tag);
        }
        ThrowInvalidValue();
    }

    static int KeyValue(const QMetaEnum& enumeration, const QByteArray& key)
    {
        bool ok = false;
        const int value = enumeration.keyToValue(key.constData(), &ok);
        if (!ok) {
            ThrowInvalidValue();
        }
        return value;
    }

    void SetObjectProperty(QObject& target, const QMetaProperty& property, std::uint8_t tag,
                           const QString& displayName, const QByteArray& path)
    {
        if (tag == vaCollection) {
            auto* collection = qobject_cast<TCollection*>(property.read(&target).value<QObject*>());
            if (collection == nullptr) {
                ThrowInvalidValue();
            }
            ReadCollection(*collection);
            return;
        }
        if (!property.isWritable()) {
            throw EPropertyError(QString::fromUtf16(kReadOnlyProperty));
        }
        if (tag == vaNil) {
            WriteObject(target, property, nullptr);
        } else if (tag == vaIdent) {
            const QString name = FromWindows1250(cursor_.ReadShortString());
            fixups_.push_back({&target, property, name, displayName, QString::fromLatin1(path)});
        } else {
            ThrowInvalidValue();
        }
    }

    static void WriteObject(QObject& target, const QMetaProperty& property, QObject* value)
    {
        const QMetaObject* wanted = property.metaType().metaObject();
        if (value != nullptr && (wanted == nullptr || !value->metaObject()->inherits(wanted))) {
            ThrowInvalidValue();
        }
        // Components derive from QObject first, so the pointer needs no adjustment for
        // the property's own class.
        int status = -1;
        int flags = 0;
        void* argv[] = {&value, nullptr, &status, &flags};
        QMetaObject::metacall(&target, QMetaObject::WriteProperty, property.propertyIndex(), argv);
    }

    void ReadCollection(TCollection& collection)
    {
        Nesting nesting(depth_);
        bool emptied = false;
        while (cursor_.PeekByte() != 0) {
            if (!emptied) {
                collection.Clear();
                emptied = true;
            }
            if (IsIntegerTag(cursor_.PeekByte())) {
                ReadIntegerPayload(cursor_, cursor_.ReadByte());
            }
            if (cursor_.ReadByte() != vaList) {
                ThrowFormatError();
            }
            TCollectionItem* item = collection.Add();
            ReadProperties(*item, item->ClassName());
        }
        cursor_.ReadByte();
    }

    void ResolveFixups()
    {
        for (const Fixup& fixup : fixups_) {
            TComponent* component = SameTextAscii(root_.Name(), fixup.componentName)
                                        ? &root_
                                        : root_.FindComponent(fixup.componentName);
            try {
                if (fixup.target.isNull() || component == nullptr) {
                    ThrowInvalidValue();
                }
                WriteObject(*fixup.target, fixup.property, component);
            } catch (const Exception& error) {
                throw EReadError(FormatMessage(kErrorReading,
                                               {fixup.objectName, QStringLiteral("."), fixup.path, error.Message()}));
            }
        }
    }

    TComponent& root_;
    const TFormClasses& classes_;
    TByteCursor cursor_;
    CursorValueReader values_;
    QList<QPointer<TComponent>> loaded_;
    std::vector<Fixup> fixups_;
    int depth_ = 0;
};

}  // namespace

void ReadForm(TComponent& root, const TFormClasses& classes, QByteArrayView stream)
{
    FormReader(root, classes, stream).Run();
}
