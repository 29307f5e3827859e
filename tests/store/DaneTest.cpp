/*
 * Tests for the TDane store and its item collection. They cover lookup by index and by name,
 * default item names, the size totals and ratio text, assignment between collections, the order in
 * which items are released, and the links from items back to their store. Each test builds its own
 * TDane. Items come either from StoredItems()->Add() or from AddReadItem, which fills them while
 * the store is loading.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Reads the names through ItemAt in collection order, so the lists compared below also check that
// order.
QStringList NamesOf(const TDane& store)
{
    QStringList names;
    for (int i = 0; i < store.StoredItems()->Count(); ++i) {
        names << store.ItemAt(i)->Name();
    }
    return names;
}

TEST(Dane, ItemAtReturnsNoneOutsideTheRange)
{
    TDane store;
    // An empty store has no index 0; a negative index or one equal to Count also gives nullptr
    // rather than failing.
    EXPECT_EQ(store.ItemAt(0), nullptr);
    TDaneItem* only = store.StoredItems()->Add();
    EXPECT_EQ(store.ItemAt(-1), nullptr);
    EXPECT_EQ(store.ItemAt(0), only);
    EXPECT_EQ(store.ItemAt(1), nullptr);
}

TEST(Dane, FindItemMatchesWholeNamesWhateverTheirCase)
{
    TDane store;
    for (const char16_t* name : {u"Elektrostatyka", u"Fale", u"Prąd stały"}) {
        store.StoredItems()->Add()->SetName(QString::fromUtf16(name));
    }
    struct Case {
        const char16_t* query;
        int index;
    };
    // An index of -1 stands for no match: ItemAt(-1) is nullptr, so the expectation compares
    // FindItem with null. A prefix such as "Fal" does not count as a match.
    const Case cases[] = {
        {u"FALE", 1}, {u"fale", 1}, {u"prąd STAŁY", 2}, {u"Fal", -1}, {u"", -1}, {u"Info", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.FindItem(c.query), store.ItemAt(c.index)) << QString::fromUtf16(c.query).toStdString();
    }
    // With the first name cleared, the empty query finds that item, so an empty name is matched
    // like any other.
    store.ItemAt(0)->SetName(QString());
    EXPECT_EQ(store.FindItem(u""), store.ItemAt(0));
}

TEST(Dane, NewItemsTakeTheSmallestFreeDefaultName)
{
    TDane store;
    TDaneItems* items = store.StoredItems();
    items->Add();
    items->Add();
    items->Add();
    EXPECT_EQ(NamesOf(store), (QStringList{"DaneItem1", "DaneItem2", "DaneItem3"}));

    // Renaming the second item frees "DaneItem2", and the next Add takes it before the higher
    // numbers.
    items->Items(1)->SetName(QStringLiteral("Fale"));
    items->Add();
    EXPECT_EQ(store.ItemAt(3)->Name(), QStringLiteral("DaneItem2"));

    // "daneitem4" occupies number 4 whatever its case. The next Add takes the freed 1. The one
    // after finds 1 to 4 all taken and gets "DaneItem5".
    items->Items(0)->SetName(QStringLiteral("daneitem4"));
    items->Add();
    EXPECT_EQ(store.ItemAt(4)->Name(), QStringLiteral("DaneItem1"));
    items->Add();
    EXPECT_EQ(store.ItemAt(5)->Name(), QStringLiteral("DaneItem5"));

    // Once the collection is empty, numbering restarts at 1.
    items->Clear();
    items->Add();
    EXPECT_EQ(NamesOf(store), QStringList{"DaneItem1"});
}

TEST(Dane, TotalsAreComputedFromTheItems)
{
    TDane store;
    EXPECT_EQ(store.Size(), 0);
    EXPECT_EQ(store.OriginalSize(), 0);
    // With nothing stored, the ratio is "100%" with no decimals.
    EXPECT_EQ(store.Ratio(), QStringLiteral("100%"));

    const QByteArray first(6000, 'a');
    const QByteArray second("{\\rtf1 Fale}");
    store.BeginLoading();
    store.SetSize(1);  // the values the form stream carries are ignored
    store.SetOriginalSize(2);
    AddReadItem(store, QStringLiteral("A"), clMax, CompressedDocument(first), 6000);
    AddReadItem(store, QStringLiteral("B"), clMax, CompressedDocument(second), static_cast<qint32>(second.size()));
    store.Loaded();

    // Size sums the items' stored byte counts, and OriginalSize sums their file sizes.
    const qint32 stored = store.ItemAt(0)->Size() + store.ItemAt(1)->Size();
    EXPECT_EQ(store.Size(), stored);
    EXPECT_EQ(store.OriginalSize(), 6000 + second.size());

    // Opened items hold their plain bytes, so both totals match and the ratio is exactly 100 with
    // two decimals.
    store.ItemAt(0)->OpenContent();
    store.ItemAt(1)->OpenContent();
    EXPECT_EQ(store.Size(), store.OriginalSize());
    EXPECT_EQ(store.Ratio(), QStringLiteral("100,00%"));
}

TEST(Dane, RatioTextsUseTheDecimalSeparatorAndTwoDecimals)
{
    struct Case {
        qint32 stored;
        qint32 plain;
        const char* text;
    };
    // The ratio text is stored over plain times 100, to two decimals with a comma. For example,
    // 341 / 884 = 0.38574 gives "38,57%". A plain size of 0 gives "100%".
    const Case cases[] = {
        {356821, 14265908, "2,50%"}, {3662, 27955, "13,10%"}, {25361, 1078363, "2,35%"},
        {341, 884, "38,57%"}, {5, 0, "100%"}, {1078363, 1078363, "100,00%"},
    };
    TDane store;
    // The store stays loading so that ReadStoredItem takes each value's bytes as held. The single
    // item is reused, so the store's ratio always equals the item's.
    store.BeginLoading();
    TDaneItem* item = store.StoredItems()->Add();
    for (const Case& c : cases) {
        TMemoryStream value(StoredItemValue(QByteArray(c.stored, 'x')));
        item->ReadStoredItem(value);
        item->SetFileSize(c.plain);
        EXPECT_EQ(store.Ratio(), QString::fromLatin1(c.text));
        EXPECT_EQ(item->Ratio(), QString::fromLatin1(c.text));
    }
}

TEST(Dane, AssigningStoredItemsCopiesTagsAndBytesUnderDefaultNames)
{
    TDane source;
    AddReadItem(source, QStringLiteral("Fale"), clMax, CompressedDocument("fale"), 4);
    AddReadItem(source, QStringLiteral("Optyka"), clMax, CompressedDocument("optyka"), 6);
    source.ItemAt(1)->SetTag(3);

    TDane store;
    TDaneItems* own = store.StoredItems();
    store.StoredItems()->Add()->SetName(QStringLiteral("Stary"));
    // The existing collection object is kept and its old item "Stary" replaced. The copies get
    // default names and the source's tags and bytes, but FileSize reads 0.
    store.SetStoredItems(source.StoredItems());
    EXPECT_EQ(store.StoredItems(), own);
    EXPECT_EQ(NamesOf(store), (QStringList{"DaneItem1", "DaneItem2"}));
    EXPECT_EQ(store.ItemAt(1)->Tag(), 3);
    EXPECT_EQ(store.ItemAt(1)->FileSize(), 0);
    EXPECT_EQ(PlainDocument(*store.ItemAt(1)), QByteArray("optyka"));

    TDaneItem* first = store.ItemAt(0);
    // Assigning the collection to itself keeps the same item objects.
    store.SetStoredItems(store.StoredItems());
    EXPECT_EQ(store.ItemAt(0), first);

    try {
        // A TDane is not a TDaneItems: the conversion error leaves the collection untouched.
        store.SetStoredItems(&source);
        FAIL() << "assigned a store as a collection";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a TDane to a TDaneItems"));
    }
    EXPECT_EQ(store.ItemAt(0), first);
}

TEST(Dane, ReleasingTheStoreReleasesItsItemsLastFirst)
{
    std::vector<QString> released;
    {
        TDane store;
        for (int i = 0; i < 3; ++i) {
            TDaneItem* item = store.StoredItems()->Add();
            // Each handler captures the name it had when attached, so the list shows which item
            // went first.
            item->OnDestroy = [&released, name = item->Name()](TPersistent*) { released.push_back(name); };
        }
    }
    EXPECT_EQ(released, (std::vector<QString>{"DaneItem3", "DaneItem2", "DaneItem1"}));
}

TEST(Dane, ItemsSeeTheirStoreThroughTheCollection)
{
    TDane store;
    TDaneItem* item = store.StoredItems()->Add();
    // The item reaches its store through its collection, whose owner and Store are both the TDane.
    EXPECT_EQ(item->Collection(), store.StoredItems());
    EXPECT_EQ(store.StoredItems()->GetOwner(), &store);
    EXPECT_EQ(store.StoredItems()->Store(), &store);
}

}  // namespace
