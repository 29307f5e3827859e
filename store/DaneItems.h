#pragma once
// The collection of a store's items: it names new items "DaneItem<n>" and leads each
// item to its store, whose loading state governs the item's setters.

#include "DaneItem.h"

#include "platform/core/Collection.h"

class TDane;

class TDaneItems : public TCollection {
    Q_OBJECT
public:
    explicit TDaneItems(TDane* store);

    TDane* Store() const { return store_; }
    TPersistent* GetOwner() const override;

    TDaneItem* Items(int index) const;
    TDaneItem* Add();

protected:
    // The smallest n from 1 whose "DaneItem<n>" no other item carries, A to Z folded.
    void SetItemName(TCollectionItem* item) override;

private:
    TDane* store_;
};
