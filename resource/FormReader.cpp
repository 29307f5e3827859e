/*
 * Loads a form stream into an existing root component by pulling events from FormDecoder. Records
 * create or reuse components, and each property's value is applied through Qt's meta-object
 * system, an event slot, or the class's own ReadCustomValue. References to components by name are
 * only queued while records are read, and they are resolved once every component exists. Run keeps
 * a fixed order: signature, BeginLoading on the root, records, references, then Loaded on the root
 * and on each other component in the order its record closed. Failures while applying a property
 * come out as "Error reading <owner>.<path>: <message>".
 */
#include "FormReader.h"

#include "FormDecoder.h"
#include "FormErrors.h"

#include "platform/core/Collection.h"
#include "platform/core/Events.h"
#include "platform/core/TextCompare.h"
#include "platform/core/ValueReader.h"
#include "platform/core/Windows1250.h"
#include "platform/graphics/Color.h"

#include <QMetaProperty>
#include <QPointer>
#include <QVariant>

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

// Only the three narrow integer tags are accepted; a vaInt64 fails even when its number is small.
std::int32_t IntegerOf(const FormValue& value)
{
    if (value.type != vaInt8 && value.type != vaInt16 && value.type != vaInt32) {
        ThrowInvalidValue();
    }
    return static_cast<std::int32_t>(value.integer);
}

// Narrow strings are decoded as Windows-1250. Identifiers are not accepted as strings here.
QString StringOf(const FormValue& value)
{
    switch (value.type) {
    case vaString:
    case vaLString:
        return FromWindows1250(value.bytes);
    case vaWString:
        return value.wide;
    default:
        ThrowInvalidValue();
    }
}

// The one value of a property that a class reads itself.
class PropertyValueReader final : public TValueReader {
public:
    // Hands out its one value once. A second read of any kind fails as an invalid value.
    PropertyValueReader(const FormValue& value, TStreamBytes bytes) : value_(value), bytes_(bytes) {}

    std::int32_t ReadInteger() override { return IntegerOf(Take()); }
    QString ReadString() override { return StringOf(Take()); }
    TMemoryStream ReadBinary() override
    {
        const FormValue& value = Take();
        if (value.type != vaBinary) {
            ThrowInvalidValue();
        }
        // The value points into the stream; the owner gets a block of its own unless
        // the stream's bytes last.
        if (bytes_ == TStreamBytes::Lasting) {
            return TMemoryStream::Borrowing(value.bytes);
        }
        // Built from data and size so that the bytes are copied; a plain copy of value.bytes would
        // still share the stream's raw data.
        return TMemoryStream(QByteArray(value.bytes.constData(), value.bytes.size()));
    }

private:
    const FormValue& Take()
    {
        if (taken_) {
            ThrowInvalidValue();
        }
        taken_ = true;
        return value_;
    }

    // Held as a reference, since the reader lives only within ApplyValue while the value does.
    const FormValue& value_;
    TStreamBytes bytes_;
    bool taken_ = false;
};

// A reference to a component by name, set once every component exists.
struct Fixup {
    // Guarded so that a target destroyed before resolution shows as null instead of dangling.
    QPointer<QObject> target;
    QMetaProperty property;
    QString componentName;
    // The display name and path are kept for the message if resolution fails.
    QString objectName;
    QString path;
};

class FormReader {
public:
    FormReader(TComponent& root, const TFormClasses& classes, QByteArrayView stream, TStreamBytes bytes)
        : root_(root), classes_(classes), decoder_(stream), bytes_(bytes)
    {
    }

    // If anything throws, Loaded is called on nothing. References are resolved only after every
    // record, so a name declared later in the stream still resolves, and Loaded follows them.
    void Run()
    {
        decoder_.ReadSignature();
        root_.BeginLoading();
        ReadRecords();
        ResolveFixups();
        root_.Loaded();
        // Components destroyed during loading are skipped through their guarded pointers.
        for (const QPointer<TComponent>& component : loaded_) {
            if (component) {
                component->Loaded();
            }
        }
    }

private:
    void ReadRecords()
    {
        // The components whose records are open, innermost last.
        std::vector<TComponent*> open;
        // At this level only Record, Property, End and Done arrive, because everything inside a
        // value is consumed by ReadValue.
        for (FormEvent event = decoder_.Next(); event != FormEvent::Done; event = decoder_.Next()) {
            if (event == FormEvent::Record) {
                // The first record is the root; each later one gets the innermost open component
                // as its parent.
                open.push_back(open.empty() ? &StartRoot(decoder_.Head()) : CreateComponent(decoder_.Head(), open.back()));
            } else if (event == FormEvent::Property) {
                // Copied, because reading a value with collection items overwrites the decoder's
                // property name.
                const QByteArray path = decoder_.PropertyName();
                const QString owner = DisplayName(*open.back());
                ApplyProperty(*open.back(), path, decoder_.ReadValue(owner), owner);
            } else {
                // An End closes the innermost record. For root > Panel > Button, Button's record
                // closes first, so Button is loaded before Panel.
                if (open.back() != &root_) {
                    loaded_.append(open.back());
                }
                open.pop_back();
            }
        }
    }

    // The root's class name is not compared; a root that exists already keeps its name.
    TComponent& StartRoot(const FormRecordHead& head)
    {
        if ((head.flags & rfInherited) == 0) {
            root_.SetName(FromWindows1250(head.objectName));
        }
        return root_;
    }

    const QMetaObject* FindClass(const QString& className) const
    {
        // The first registered class whose name matches, ignoring ASCII case, wins.
        for (const QMetaObject* meta : classes_.componentClasses) {
            if (SameTextAscii(QString::fromLatin1(meta->className()), className)) {
                return meta;
            }
        }
        return nullptr;
    }

    TComponent* CreateComponent(const FormRecordHead& head, TComponent* parent)
    {
        const QString className = FromWindows1250(head.className);
        const QString objectName = FromWindows1250(head.objectName);
        const QMetaObject* meta = FindClass(className);
        if (meta == nullptr) {
            throw EClassNotFound(FormatMessage(kClassNotFound, {className}));
        }
        if ((head.flags & rfInherited) != 0) {
            // An inherited record reuses the component of that name only when its class is exactly
            // the one named; otherwise a new one is made. A reused component keeps its parent and
            // name and is not bound to a field again.
            if (TComponent* found = root_.FindComponent(objectName); found != nullptr && found->metaObject() == meta) {
                found->BeginLoading();
                return found;
            }
        }
        // The class needs an invokable constructor taking the root as owner. Without one, or for a
        // class that is not a TComponent, the failure reads as class not found.
        QObject* made = meta->newInstance(Q_ARG(TComponent*, &root_));
        auto* component = qobject_cast<TComponent*>(made);
        if (component == nullptr) {
            delete made;
            throw EClassNotFound(FormatMessage(kClassNotFound, {className}));
        }
        component->BeginLoading();
        component->SetParentComponent(parent);
        component->SetName(objectName);
        // Runs after SetName, since fields are matched by the name just set.
        BindField(*component);
        return component;
    }

    // Names compare without regard to case, as the component names themselves do.
    void BindField(TComponent& component) const
    {
        for (auto field = classes_.fields.cbegin(); field != classes_.fields.cend(); ++field) {
            if (SameTextAscii(field.key(), component.Name())) {
                // The first field with a matching name is bound, and a binder that refuses makes
                // the stream invalid. A component without a matching field is left unbound.
                if (!field.value()(&component)) {
                    ThrowFormatError();
                }
                return;
            }
        }
    }

    static QString DisplayName(const TPersistent& object)
    {
        const auto* component = qobject_cast<const TComponent*>(&object);
        // An unnamed component, or an object that is not a component (such as a collection item),
        // is shown by its class name.
        return component != nullptr && !component->Name().isEmpty() ? component->Name() : object.ClassName();
    }

    // Wraps what fails in applying the value; the decoder has read it whole and
    // wrapped what failed in its bytes.
    void ApplyProperty(TPersistent& object, const QByteArray& path, const FormValue& value,
                       const QString& displayName)
    {
        try {
            ApplyValue(object, path, value, displayName);
        } catch (const Exception& error) {
            throw EReadError(FormatMessage(
                kErrorReading, {displayName, QStringLiteral("."), QString::fromLatin1(path), error.Message()}));
        }
    }

    void ApplyValue(TPersistent& object, const QByteArray& path, const FormValue& value, const QString& displayName)
    {
        // Every part but the last must name a non-null object property, so "Font.Size" sets Size
        // on the object read from Font.
        const QList<QByteArray> parts = path.split('.');
        QObject* target = &object;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            target = ObjectProperty(*target, parts[i]);
        }
        const QByteArray& name = parts.back();
        auto* persistent = qobject_cast<TPersistent*>(target);
        if (persistent != nullptr) {
            // An event slot of that name takes precedence over a meta property.
            if (TEventSlot* slot = persistent->EventSlot(QString::fromLatin1(name))) {
                BindHandler(*slot, value);
                return;
            }
        }
        // An empty last part skips the lookup and goes to the custom reader.
        const int index = name.isEmpty() ? -1 : target->metaObject()->indexOfProperty(name.constData());
        if (index >= 0) {
            SetProperty(*target, target->metaObject()->property(index), value, displayName, path);
            return;
        }
        // Without a meta property the class may read the value itself. If the target is not a
        // TPersistent, or the class declines, the property does not exist.
        PropertyValueReader reader(value, bytes_);
        if (persistent == nullptr || !persistent->ReadCustomValue(QString::fromLatin1(name), reader)) {
            throw EPropertyError(QString::fromUtf16(kUnknownProperty));
        }
    }

    static QObject* ObjectProperty(QObject& object, const QByteArray& name)
    {
        // A missing name, a property that is not an object pointer, and a null object all fail as
        // an invalid path.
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

    void BindHandler(TEventSlot& slot, const FormValue& value)
    {
        // A nil value unbinds the handler; only an identifier binds one, by the name of a method
        // of the root.
        if (value.type == vaNil) {
            slot.Unbind();
            return;
        }
        if (value.type != vaIdent) {
            ThrowInvalidValue();
        }
        const QMetaObject* meta = root_.metaObject();
        // Only the form's own methods are handlers, not those every QObject has.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Methods with the same name are tried in order until the slot accepts one.
            if (method.name() == value.bytes && slot.BindMethod(&root_, method)) {
                return;
            }
        }
        ThrowInvalidValue();
    }

    void SetProperty(QObject& target, const QMetaProperty& property, const FormValue& value,
                     const QString& displayName, const QByteArray& path)
    {
        // Object properties are handled before the writability check, because a collection is
        // filled through the object the property already holds.
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            SetObjectProperty(target, property, value, displayName, path);
            return;
        }
        if (!property.isWritable()) {
            throw EPropertyError(QString::fromUtf16(kReadOnlyProperty));
        }
        // The write can refuse the variant, which then fails as an invalid value.
        if (!property.write(&target, ValueFor(property, value))) {
            ThrowInvalidValue();
        }
    }

    static QVariant ValueFor(const QMetaProperty& property, const FormValue& value)
    {
        // Only enums, bool, int, 64-bit int, string and double take a form value; any other type
        // is invalid.
        if (property.isEnumType()) {
            return EnumValue(property.enumerator(), property.isFlagType(), value);
        }
        switch (property.metaType().id()) {
        case QMetaType::Bool:
            if (value.type != vaFalse && value.type != vaTrue) {
                ThrowInvalidValue();
            }
            return value.type == vaTrue;
        case QMetaType::Int:
            return IntegerOf(value);
        case QMetaType::LongLong:
            // A 64-bit property also takes the narrow integer tags, widened.
            return value.type == vaInt64 ? value.integer : qint64{IntegerOf(value)};
        case QMetaType::QString:
            return StringOf(value);
        case QMetaType::Double:
            return RealOf(value);
        default:
            ThrowInvalidValue();
        }
    }

    static double RealOf(const FormValue& value)
    {
        // Real tags, dates included, give their double; any other value must be a narrow integer.
        switch (value.type) {
        case vaExtended:
        case vaSingle:
        case vaDate:
            return value.real;
        default:
            return IntegerOf(value);
        }
    }

    static QVariant EnumValue(const QMetaEnum& enumeration, bool isSet, const FormValue& value)
    {
        // A flag type takes a set whose keys are ORed together. With A=1 and C=4, the set [A, C]
        // gives 5, and an empty set gives 0.
        if (isSet) {
            if (value.type != vaSet) {
                ThrowInvalidValue();
            }
            int bits = 0;
            for (const QByteArray& member : value.members) {
                bits |= KeyValue(enumeration, member);
            }
            return bits;
        }
        if (value.type == vaIdent) {
            return KeyValue(enumeration, value.bytes);
        }
        // A plain integer is accepted only for enumerations that IsIntegerWithNamedConstants
        // admits by name.
        if (IsIntegerWithNamedConstants(enumeration.name())) {
            return IntegerOf(value);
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

    void SetObjectProperty(QObject& target, const QMetaProperty& property, const FormValue& value,
                           const QString& displayName, const QByteArray& path)
    {
        // A collection value fills the collection the property already holds, which need not be
        // writable; any other object fails.
        if (value.type == vaCollection) {
            auto* collection = qobject_cast<TCollection*>(property.read(&target).value<QObject*>());
            if (collection == nullptr) {
                ThrowInvalidValue();
            }
            ReadCollection(*collection, value.items);
            return;
        }
        if (!property.isWritable()) {
            throw EPropertyError(QString::fromUtf16(kReadOnlyProperty));
        }
        // A nil value clears the reference at once. An identifier is queued instead, because the
        // component it names may come later in the stream.
        if (value.type == vaNil) {
            WriteObject(target, property, nullptr);
        } else if (value.type == vaIdent) {
            fixups_.push_back({&target, property, FromWindows1250(value.bytes), displayName, QString::fromLatin1(path)});
        } else {
            ThrowInvalidValue();
        }
    }

    static void WriteObject(QObject& target, const QMetaProperty& property, QObject* value)
    {
        const QMetaObject* wanted = property.metaType().metaObject();
        // Null is always allowed. A component must inherit the property's class, and a property
        // type without a meta-object takes no component.
        if (value != nullptr && (wanted == nullptr || !value->metaObject()->inherits(wanted))) {
            ThrowInvalidValue();
        }
        // Components derive from QObject first, so the pointer needs no adjustment for
        // the property's own class.
        int status = -1;
        int flags = 0;
        // Writes the pointer through the property's metacall in Qt's argument layout of value,
        // unused slot, status and flags, so no QVariant conversion is involved.
        void* argv[] = {&value, nullptr, &status, &flags};
        QMetaObject::metacall(&target, QMetaObject::WriteProperty, property.propertyIndex(), argv);
    }

    void ReadCollection(TCollection& collection, const std::vector<FormCollectionItem>& items)
    {
        // An empty collection value leaves the existing items in place; any stored item replaces
        // them all.
        if (!items.empty()) {
            collection.Clear();
        }
        for (const FormCollectionItem& stored : items) {
            TCollectionItem* item = collection.Add();
            for (const FormProperty& property : stored.properties) {
                // Each item's failures are wrapped with its class name as owner, since items have
                // no name.
                ApplyProperty(*item, property.name, property.value, item->ClassName());
            }
        }
    }

    void ResolveFixups()
    {
        for (const Fixup& fixup : fixups_) {
            // The root's own name is matched first, ignoring ASCII case; otherwise the root's
            // components are searched.
            TComponent* component = SameTextAscii(root_.Name(), fixup.componentName)
                                        ? &root_
                                        : root_.FindComponent(fixup.componentName);
            try {
                // A destroyed target or an unknown name fails with the owner and path saved when
                // the reference was read. The first failure stops the remaining references.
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
    FormDecoder decoder_;
    TStreamBytes bytes_;
    // Non-root components in the order their records closed, called Loaded last.
    QList<QPointer<TComponent>> loaded_;
    std::vector<Fixup> fixups_;
};

}  // namespace

void ReadForm(TComponent& root, const TFormClasses& classes, QByteArrayView stream, TStreamBytes bytes)
{
    // Each reader serves one load and is dropped after it.
    FormReader(root, classes, stream, bytes).Run();
}
