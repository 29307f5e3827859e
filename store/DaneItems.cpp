/*
 * Holds a store's items. The factory handed to the base class creates each item as a TDaneItem,
 * and the typed accessors rely on that when they cast back. The store pointer answers GetOwner,
 * through which each item asks whether the store is loading.
 */
#include "DaneItems.h"

#include "Dane.h"

#include "platform/core/TextCompare.h"

TDaneItems::TDaneItems(TDane* store)
    : TCollection([](TCollection* collection) { return new TDaneItem(collection); }), store_(store)
{
}

TPersistent* TDaneItems::GetOwner() const
{
    return store_;
}

TDaneItem* TDaneItems::Items(int index) const
{
    return static_cast<TDaneItem*>(TCollection::Items(index));
}

TDaneItem* TDaneItems::Add()
{
    return static_cast<TDaneItem*>(TCollection::Add());
}

void TDaneItems::SetItemName(TCollectionItem* item)
{
    const auto taken = [&](const QString& candidate) {
        for (int i = 0; i < Count(); ++i) {
            TCollectionItem* other = TCollection::Items(i);
            // The folding here is ASCII only, while SetName compares names under the locale.
            if (other != item && SameTextAscii(other->DisplayName(), candidate)) {
                return true;
            }
        }
        return false;
    };
    int n = 1;
    // With DaneItem1 and DaneItem3 taken, n stops at 2.
    while (taken(QStringLiteral("DaneItem%1").arg(n))) {
        ++n;
    }
    item->SetDisplayName(QStringLiteral("DaneItem%1").arg(n));
}
