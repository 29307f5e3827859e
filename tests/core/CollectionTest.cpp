/*
 * Checks the item collection: insertion order and indexes, the naming hook, release order, moving
 * an item between collections, range checks and assignment from a wrong type. LoggedCollection
 * builds each item through the factory it passes to TCollection, numbering items from 1. Each item
 * gets a shared log that its destructor appends its id to, so the order of releases shows as a
 * list of ids.
 */
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An item that reports its release, so the order of releases can be seen.
class LoggedItem : public TCollectionItem {
public:
    // The item joins its collection while it is built, so the factory returns an item that has
    // already been inserted.
    LoggedItem(TCollection* collection, std::vector<int>* log, int id) : log_(log), id_(id)
    {
        SetCollection(collection);
    }
    ~LoggedItem() override { log_->push_back(id_); }
    int Id() const { return id_; }

private:
    std::vector<int>* log_;
    int id_;
};

// A collection that records its naming and change hooks.
class LoggedCollection : public TCollection {
public:
    // made_ counts every item made over the collection's life: after three are cleared, the next
    // two get 4 and 5.
    explicit LoggedCollection(std::vector<int>* log)
        : TCollection([this, log](TCollection* self) { return new LoggedItem(self, log, ++made_); })
    {
    }
    std::vector<TCollectionItem*> named;
    std::vector<TCollectionItem*> updated;
    TPersistent* owner = nullptr;
    TPersistent* GetOwner() const override { return owner; }

protected:
    // Recording the hook's calls lets the tests check the order in which items are named.
    void SetItemName(TCollectionItem* item) override { named.push_back(item); }
    void Update(TCollectionItem* item) override { updated.push_back(item); }

private:
    int made_ = 0;
};

TEST(Collection, KeepsInsertionOrderAndNamesEachItemAsItIsInserted)
{
    std::vector<int> released;
    LoggedCollection collection(&released);
    TCollectionItem* first = collection.Add();
    TCollectionItem* second = collection.Add();
    ASSERT_EQ(collection.Count(), 2);
    EXPECT_EQ(collection.Items(0), first);
    EXPECT_EQ(collection.Items(1), second);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(collection.named, (std::vector<TCollectionItem*>{first, second}));
    EXPECT_EQ(first->Collection(), &collection);
    EXPECT_EQ(first->GetOwner(), &collection);
}

TEST(Collection, ReleasesItsItemsLastFirst)
{
    std::vector<int> released;
    {
        LoggedCollection collection(&released);
        collection.Add();
        collection.Add();
        collection.Add();
        collection.Clear();
        EXPECT_EQ(collection.Count(), 0);
        // Clear releases the last item first, giving ids 3, 2, 1.
        EXPECT_EQ(released, (std::vector<int>{3, 2, 1}));
        released.clear();
        collection.Add();
        collection.Add();
    }
    // Destroying the collection releases its remaining items the same way, 5 before 4.
    EXPECT_EQ(released, (std::vector<int>{5, 4}));
}

TEST(Collection, AnItemLeavesItsCollectionWhenReleasedOrMoved)
{
    std::vector<int> released;
    LoggedCollection a(&released);
    LoggedCollection b(&released);
    TCollectionItem* moving = a.Add();
    TCollectionItem* staying = a.Add();
    // Moving an item takes it out of a before adding it to b.
    moving->SetCollection(&b);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Items(0), moving);
    // Deleting an item directly takes it out of its collection, which leaves a empty.
    delete staying;
    EXPECT_EQ(a.Count(), 0);
}

TEST(Collection, ItemsOutsideTheRangeAreAnError)
{
    std::vector<int> released;
    LoggedCollection collection(&released);
    collection.Add();
    // With one item, both 1 and -1 are outside the range.
    EXPECT_THROW(collection.Items(1), Exception);
    EXPECT_THROW(collection.Items(-1), Exception);
}

TEST(Collection, AssigningSomethingThatIsNotACollectionFailsAndChangesNothing)
{
    std::vector<int> released;
    LoggedCollection collection(&released);
    collection.Add();
    TComponent component;
    try {
        collection.Assign(&component);
        FAIL() << "assignment succeeded";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a TComponent to a TCollection"));
    }
    EXPECT_EQ(collection.Count(), 1);
    // A null source is refused with the same error type.
    EXPECT_THROW(collection.Assign(nullptr), EConvertError);
}

}  // namespace
