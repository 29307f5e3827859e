#pragma once
// What a form offers the reader of its stream: the classes its records may name, and
// the fields that receive the components of those names. Its handlers are its own
// invokable methods, found by name.

#include "platform/core/Component.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

struct TFormClasses {
    // Each class needs an invokable constructor taking the owner: TClass(TComponent*).
    QList<const QMetaObject*> componentClasses;
    // Stores the component in the form's field; false when the field is of another class.
    QHash<QString, std::function<bool(TComponent*)>> fields;
    // Whether the field of that name holds a component.
    QHash<QString, std::function<bool()>> filled;

    template <typename T>
    TFormClasses& Field(const QString& name, T*& field)
    {
        fields.insert(name, [&field](TComponent* component) {
            field = qobject_cast<T*>(component);
            return field != nullptr;
        });
        filled.insert(name, [&field] { return field != nullptr; });
        return *this;
    }

    // The fields that no record has filled, in name order.
    QStringList UnfilledFields() const
    {
        QStringList names;
        for (auto field = filled.cbegin(); field != filled.cend(); ++field) {
            if (!field.value()()) {
                names << field.key();
            }
        }
        names.sort();
        return names;
    }

    template <typename... T>
    TFormClasses& Classes()
    {
        (componentClasses.append(&T::staticMetaObject), ...);
        return *this;
    }
};
