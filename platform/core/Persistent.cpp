/*
 * Copying works by double dispatch: Assign asks the source to CopyTo the destination. The base
 * CopyTo always throws, so a copy succeeds only where a subclass overrides Assign or CopyTo. The
 * event-slot and custom-value hooks report nothing by default.
 */
#include "Persistent.h"

#include "Exceptions.h"

void TPersistent::Assign(TPersistent* source)
{
    if (source == nullptr) {
        // A null source is named "nil" in the message.
        ThrowAssignError(nullptr, this);
    }
    source->CopyTo(this);
}

void TPersistent::CopyTo(TPersistent* destination)
{
    ThrowAssignError(this, destination);
}

QString TPersistent::ClassName() const
{
    const QString qualified = QString::fromLatin1(metaObject()->className());
    // Drops any namespace qualifier, so "ui::TPanel" becomes "TPanel"; an unqualified name gives
    // lastIndexOf -1, and mid(0) keeps the whole name.
    return qualified.mid(qualified.lastIndexOf(u':') + 1);
}

void TPersistent::ThrowAssignError(const TPersistent* from, const TPersistent* to)
{
    const auto name = [](const TPersistent* object) {
        return object != nullptr ? object->ClassName() : QStringLiteral("nil");
    };
    throw EConvertError(FormatMessage(kAssignError, {name(from), name(to)}));
}

TEventSlot* TPersistent::EventSlot(QStringView)
{
    return nullptr;
}

bool TPersistent::ReadCustomValue(QStringView, TValueReader&)
{
    return false;
}
