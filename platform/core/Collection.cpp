/*
 * Keeps a collection and its items linked in both directions. An item enters or leaves a
 * collection only through SetCollection, which calls the collection's private InsertItem and
 * RemoveItem. Those keep items_ and each item's collection_ pointer in step. Deleting an item
 * unlinks it through its destructor, which lets Clear simply delete items until the vector is
 * empty. Add leaves creating the item to the factory the collection was built with.
 */
#include "Collection.h"

#include "Exceptions.h"

#include <algorithm>
#include <utility>

TCollectionItem::~TCollectionItem()
{
    // Removes the item from its collection's vector, so deleting an item never leaves a dangling
    // entry.
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (collection == collection_) {
        return;
    }
    // The item leaves its old collection before it joins the new one, so it is never listed in
    // two.
    if (collection_ != nullptr) {
        collection_->RemoveItem(this);
    }
    if (collection != nullptr) {
        collection->InsertItem(this);
    }
}

int TCollectionItem::Index() const
{
    if (collection_ == nullptr) {
        return -1;
    }
    const auto& items = collection_->items_;
    // The item is always in its collection's vector while collection_ is set, so find never
    // returns the end here.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

TPersistent* TCollectionItem::GetOwner() const
{
    return collection_;
}

void TCollectionItem::SetDisplayName(const QString&)
{
    Changed();
}

void TCollectionItem::Changed()
{
    if (collection_ != nullptr) {
        collection_->Update(this);
    }
}

TCollection::TCollection(ItemFactory makeItem) : makeItem_(std::move(makeItem)) {}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count()) {
        throw Exception(FormatMessage(u"List index out of bounds (%d)", {QString::number(index)}));
    }
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add()
{
    return makeItem_(this);
}

void TCollection::Clear()
{
    while (!items_.empty()) {
        // Each delete takes the last item out of items_ through the destructor, so this loop ends.
        delete items_.back();
    }
}

void TCollection::Assign(TPersistent* source)
{
    if (source == this) {
        return;
    }
    auto* other = qobject_cast<TCollection*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    Clear();
    for (TCollectionItem* item : other->items_) {
        // Each copied item goes into a new item of this collection's own item class, made by its
        // factory.
        Add()->Assign(item);
    }
}

void TCollection::SetItemName(TCollectionItem*) {}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* item)
{
    items_.push_back(item);
    item->collection_ = this;
    // The hook runs after the item is linked, so an override can already read the item's Index and
    // Collection.
    SetItemName(item);
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    item->collection_ = nullptr;
}
