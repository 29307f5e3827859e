#pragma once
// The root of everything the form stream can describe: an object with published
// properties (Qt's meta-object system), assignment between objects and an owner.

#include <QObject>
#include <QStringView>

class TEventSlot;
class TValueReader;

class TPersistent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Makes this object a copy of the source, by asking the source to copy itself
    // into this one. Fails with "Cannot assign a %s to a %s" when neither knows how.
    virtual void Assign(TPersistent* source);

    // Copies this object into the destination; the default knows no destination.
    virtual void CopyTo(TPersistent* destination);

    // The object that owns this one, or none.
    virtual TPersistent* GetOwner() const { return nullptr; }

    // The class's own name ("TDaneItem"), as error messages show it.
    QString ClassName() const;

    // The handler slot of that name ("OnBeforeLoad"), or none.
    virtual TEventSlot* EventSlot(QStringView name);

    // Reads a value the class keeps outside its published properties ("StoredItem");
    // false when the class has no value of that name.
    virtual bool ReadCustomValue(QStringView name, TValueReader& reader);

protected:
    // "Cannot assign a <from> to a <to>"; none is shown as "nil".
    [[noreturn]] static void ThrowAssignError(const TPersistent* from, const TPersistent* to);
};
