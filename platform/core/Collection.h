#pragma once
// An ordered collection that owns its items, as the class library's collection: it
// names every item on insertion, hears of every change to an item, answers for its
// owner and releases its items last first.

#include "Persistent.h"

#include <functional>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
    Q_OBJECT
public:
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    // Moves the item out of its collection, if any, and into the given one, if any.
    void SetCollection(TCollection* collection);
    int Index() const;
    TPersistent* GetOwner() const override;

    virtual QString DisplayName() const { return ClassName(); }
    virtual void SetDisplayName(const QString& name);

protected:
    TCollectionItem() = default;
    // Tells the collection that this item changed.
    void Changed();

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
    Q_OBJECT
public:
    // Makes a new item of the collection's item class inside the given collection.
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;

    explicit TCollection(ItemFactory makeItem);
    ~TCollection() override;

    int Count() const { return static_cast<int>(items_.size()); }
    // The item at 0 to Count() - 1; "List index out of bounds (%d)" otherwise.
    TCollectionItem* Items(int index) const;
    // A new item of the item class, appended and named by the collection.
    TCollectionItem* Add();
    // Releases every item, last first.
    void Clear();

    // Another collection's items are copied into new items of this one; anything else
    // fails with "Cannot assign a %s to a %s".
    void Assign(TPersistent* source) override;

protected:
    // Gives a newly inserted item its name; the default leaves it unnamed.
    virtual void SetItemName(TCollectionItem* item);
    // Hears that an item changed; the default does nothing.
    virtual void Update(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    ItemFactory makeItem_;
    std::vector<TCollectionItem*> items_;  // owned; each item removes itself when released
};
