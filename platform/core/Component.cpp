/*
 * Stores ownership as the QObject parent and the name as the QObject objectName. Owner and
 * Components read those back through qobject_cast, and SetName checks a new name against the
 * owner's other components before storing it. ReadCustomValue takes the stream's Left and Top
 * values into the design position and passes every other name on to the base class.
 */
#include "Component.h"

#include "Exceptions.h"
#include "TextCompare.h"
#include "ValueReader.h"

TComponent::TComponent(TComponent* owner) : TPersistent(owner) {}

TComponent* TComponent::Owner() const
{
    return qobject_cast<TComponent*>(parent());
}

QList<TComponent*> TComponent::Components() const
{
    QList<TComponent*> owned;
    for (QObject* child : children()) {
        if (auto* component = qobject_cast<TComponent*>(child)) {
            owned.append(component);
        }
    }
    return owned;
}

TComponent* TComponent::FindComponent(QStringView name) const
{
    if (name.isEmpty()) {
        // An empty name never matches, so any number of components can stay unnamed.
        return nullptr;
    }
    for (TComponent* component : Components()) {
        if (SameTextAscii(component->Name(), name)) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::SetName(const QString& name)
{
    // Setting a name the component already has never reports a clash with itself.
    if (name == Name()) {
        return;
    }
    if (!name.isEmpty() && !IsValidIdentifier(name)) {
        throw EComponentError(FormatMessage(kInvalidComponentName, {name}));
    }
    if (TComponent* owner = Owner()) {
        TComponent* other = owner->FindComponent(name);
        // Renaming "Button1" to "button1" finds this same component, which must not count as a
        // duplicate.
        if (other != nullptr && other != this) {
            throw EComponentError(FormatMessage(kDuplicateComponentName, {name}));
        }
    }
    setObjectName(name);
}

bool TComponent::ReadCustomValue(QStringView name, TValueReader& reader)
{
    // Left and Top are stored as the design position; they are not properties.
    if (name == u"Left") {
        designPosition_.setX(reader.ReadInteger());
        return true;
    }
    if (name == u"Top") {
        designPosition_.setY(reader.ReadInteger());
        return true;
    }
    return TPersistent::ReadCustomValue(name, reader);
}

bool IsValidIdentifier(QStringView name)
{
    const auto isLetter = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
    };
    const auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    // An ASCII letter or underscore first, then ASCII letters, digits or underscores: "_x2"
    // passes, while "1Button" and "Bütton" fail.
    if (name.isEmpty() || !isLetter(name.front())) {
        return false;
    }
    for (const QChar c : name.sliced(1)) {
        if (!isLetter(c) && !isDigit(c)) {
            return false;
        }
    }
    return true;
}
