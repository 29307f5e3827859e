/*
 * Sums and looks up the items of the store's own collection, which the store creates when
 * constructed and deletes when destroyed. Lookup by position checks bounds; lookup by name scans
 * in order and takes the first match under the locale comparison. The totals are read afresh from
 * every item on each call, and the ratio divides the stored total by the plain total.
 */
#include "Dane.h"

#include "Ratio.h"

#include "platform/core/TextCompare.h"

namespace {

// The totals are 32-bit like the values they sum; a sum that overflows wraps as the
// original arithmetic did, instead of being undefined.
std::int32_t Wrap32(qint64 sum)
{
    // Casting through uint32 keeps the low 32 bits, so a sum of 2147483648 comes out as
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

}  // namespace

TDane::TDane(TComponent* owner) : TComponent(owner), items_(new TDaneItems(this)) {}

TDane::~TDane()
{
    delete items_;
}

void TDane::SetStoredItems(TPersistent* items)
{
    items_->Assign(items);
}

TDaneItem* TDane::ItemAt(int index) const
{
    if (index < 0 || index >= items_->Count()) {
        return nullptr;
    }
    return items_->Items(index);
}

TDaneItem* TDane::FindItem(QStringView name) const
{
    for (int i = 0; i < items_->Count(); ++i) {
        TDaneItem* item = items_->Items(i);
        if (SameTextLocale(item->Name(), name)) {
            return item;
        }
    }
    return nullptr;
}

std::int32_t TDane::Size() const
{
    qint64 sum = 0;
    for (int i = 0; i < items_->Count(); ++i) {
        // Each item's Size is its stored byte count, compressed or plain.
        sum += items_->Items(i)->Size();
    }
    return Wrap32(sum);
}

std::int32_t TDane::OriginalSize() const
{
    qint64 sum = 0;
    for (int i = 0; i < items_->Count(); ++i) {
        // FileSize is each item's recorded plain length, so this total can differ from what
        // expansion would give.
        sum += items_->Items(i)->FileSize();
    }
    return Wrap32(sum);
}

TEventSlot* TDane::EventSlot(QStringView name)
{
    if (name == u"OnExtractError") {
        return &OnExtractError;
    }
    if (name == u"OnBeforeExtract") {
        return &OnBeforeExtract;
    }
    if (name == u"OnAfterExtract") {
        return &OnAfterExtract;
    }
    // Names other than the three extract events are passed on to the base class.
    return TComponent::EventSlot(name);
}

QString TDane::Ratio() const
{
    // Each call walks the items twice, once for each total.
    return FormatRatio(Size(), OriginalSize());
}
