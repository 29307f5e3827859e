/*
 * Exercises TDaneItem, one stored document in a TDane store: packing a plain stream into its
 * Content at the item's compression level, unpacking it back, opening an expanded plain stream in
 * place, changing levels, the naming rules and the serialised stored-item value. HandlerLog
 * records which of the Before/After Load and Save handlers fire and in what order. AddReadItem and
 * BeginLoading/Loaded put the item under the store's loading state, which alone lets FileName and
 * FileSize be set and turns SetCompression into a relabel.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kTenBytes("0123456789");

TEST(DaneItem, StartsEmptyAtTheDefaultLevel)
{
    TDaneItem item;
    EXPECT_EQ(item.Size(), 0);
    EXPECT_EQ(item.Compression(), clDefault);
    EXPECT_EQ(item.FileSize(), 0);
    EXPECT_EQ(item.FileName(), QString());
    EXPECT_EQ(item.Tag(), 0);
    EXPECT_EQ(item.Ratio(), QStringLiteral("100%"));
}

TEST(DaneItem, PackingWithoutASourceEmptiesTheItemQuietly)
{
    TDane store;
    // AddReadItem's last argument is the plain size that FileSize reports; the ratio test below
    // divides by it.
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, CompressedDocument(kTenBytes), 10);
    HandlerLog log;
    log.Attach(*item);

    TMemoryStream empty;
    // A null source and an empty one behave alike: the content is cleared, FileSize keeps 10 and
    // no handler runs.
    for (TMemoryStream* source : {static_cast<TMemoryStream*>(nullptr), &empty}) {
        item->PackFrom(source);
        EXPECT_EQ(item->Size(), 0);
        EXPECT_EQ(item->FileSize(), 10);
    }
    EXPECT_EQ(log.calls, Calls{});
}

TEST(DaneItem, PackingAtEachCompressedLevelFramesTheDocumentInOneZlibStream)
{
    struct Case {
        TCompressionLevel level;
        const char* header;
    };
    // Standard zlib headers: 0x78 then a flag byte that names the level, so each level's output is
    // recognisable from its first two bytes.
    const Case cases[] = {{clFastest, "\x78\x01"}, {clDefault, "\x78\x9c"}, {clMax, "\x78\xda"}};
    for (const Case& c : cases) {
        TDaneItem item;
        item.SetCompression(c.level);
        HandlerLog log;
        log.Attach(item);
        TMemoryStream source(kTenBytes);
        // Position 6 is ignored: the whole stream is packed, as the expanded bytes show.
        source.SetPosition(6);
        item.PackFrom(&source);

        EXPECT_TRUE(item.Content().Bytes().startsWith(QByteArray(c.header, 2))) << int(c.level);
        // The packed stream holds a four-byte little-endian length, here 0x0a for ten, ahead of
        // the document.
        EXPECT_EQ(Expanded(item.Content().Bytes()), QByteArray("\x0a\0\0\0", 4) + kTenBytes);
        EXPECT_EQ(item.FileSize(), 10);
        EXPECT_EQ(log.calls, (Calls{"BeforeLoad", "AfterLoad"}));
    }
}

TEST(DaneItem, PackingPlainCopiesTheWholeSourceWhereverItWasPositioned)
{
    TDaneItem item;
    item.SetCompression(clNone);
    TMemoryStream source(kTenBytes);
    source.SetPosition(7);
    item.PackFrom(&source);
    EXPECT_EQ(item.Content().Bytes(), kTenBytes);
    // Plain packing copies the bytes as they are and leaves FileSize at 0, unlike the compressed
    // levels.
    EXPECT_EQ(item.FileSize(), 0);
}

TEST(DaneItem, UnpackingWritesAtTheDestinationsPositionWithoutTruncatingIt)
{
    for (TCompressionLevel level : {clNone, clFastest, clMax}) {
        TDaneItem item;
        item.SetCompression(level);
        TMemoryStream source(QByteArray("abc"));
        item.PackFrom(&source);

        TMemoryStream destination(QByteArray("0123456789"));
        destination.SetPosition(2);
        item.UnpackTo(&destination);
        // Three bytes overwrite "234" from position 2, the tail "56789" stays, and the position
        // ends after them at 5.
        EXPECT_EQ(destination.Bytes(), QByteArray("01abc56789")) << int(level);
        EXPECT_EQ(destination.Position(), 5);
    }
}

TEST(DaneItem, UnpackingAnEmptyItemStillRaisesBothHandlers)
{
    TDaneItem item;
    item.SetCompression(clMax);
    HandlerLog log;
    log.Attach(item);
    TMemoryStream destination;
    item.UnpackTo(&destination);
    EXPECT_EQ(destination.Size(), 0);
    // Unpacking is framed by the Save handlers even with nothing to write; a null destination
    // skips them.
    EXPECT_EQ(log.calls, (Calls{"BeforeSave", "AfterSave"}));

    log.calls.clear();
    item.UnpackTo(nullptr);
    EXPECT_EQ(log.calls, Calls{});
}

TEST(DaneItem, OpenContentExpandsOnceAndLendsItsOwnStream)
{
    TDane store;
    const QByteArray document = QByteArray("{\\rtf1 ") + QByteArray(5000, 'f') + "}";
    TDaneItem* item = AddReadItem(store, QStringLiteral("Fale"), clMax, CompressedDocument(document),
                                  static_cast<qint32>(document.size()));
    HandlerLog log;
    log.Attach(*item);

    // Opening unpacks and repacks plain: the Save pair runs, then the Load pair, leaving the level
    // at clNone and Size equal to FileSize.
    TMemoryStream* content = item->OpenContent();
    EXPECT_EQ(content->Position(), 0);
    EXPECT_EQ(content->Bytes(), document);
    EXPECT_EQ(item->Compression(), clNone);
    EXPECT_EQ(item->Size(), item->FileSize());
    // Ratio prints two decimals with a comma for a sized item, but "100%" for an empty one.
    EXPECT_EQ(item->Ratio(), QStringLiteral("100,00%"));
    EXPECT_EQ(log.calls, (Calls{"BeforeSave", "AfterSave", "BeforeLoad", "AfterLoad"}));

    log.calls.clear();
    content->SetPosition(17);
    // Later calls hand back the same stream rewound to 0 with no handlers, so a caller's reading
    // position does not carry over.
    EXPECT_EQ(item->OpenContent(), content);
    EXPECT_EQ(content->Position(), 0);
    EXPECT_EQ(log.calls, Calls{});
}

TEST(DaneItem, OpenContentOfAnEmptyItemGivesAnEmptyPlainStream)
{
    TDaneItem item;
    EXPECT_EQ(item.OpenContent()->Size(), 0);
    EXPECT_EQ(item.Compression(), clNone);
}

TEST(DaneItem, ChangingTheLevelKeepsTheDocumentAndRaisesTheFourHandlersInOrder)
{
    TDane store;
    const QByteArray document("Prawo Coulomba F = k q1 q2 / r^2");
    TDaneItem* item = AddReadItem(store, QStringLiteral("Elektrostatyka"), clMax, CompressedDocument(document),
                                  static_cast<qint32>(document.size()));
    HandlerLog log;
    log.Attach(*item);

    item->SetCompression(clFastest);
    EXPECT_EQ(log.calls, (Calls{"BeforeSave", "AfterSave", "BeforeLoad", "AfterLoad"}));
    EXPECT_TRUE(item->Content().Bytes().startsWith("\x78\x01"));
    log.calls.clear();
    EXPECT_EQ(PlainDocument(*item), document);

    log.calls.clear();
    // Setting the level the item already has does nothing.
    item->SetCompression(clFastest);
    EXPECT_EQ(log.calls, Calls{});
}

TEST(DaneItem, WhileTheStoreLoadsTheLevelOnlyRelabelsTheBytes)
{
    TDane store;
    TDaneItem* item = store.StoredItems()->Add();
    TMemoryStream source(kTenBytes);
    item->PackFrom(&source);
    const QByteArray packed = item->Content().Bytes();

    store.BeginLoading();
    // During loading the level only names how the bytes already held are packed, so nothing is
    // recompressed.
    item->SetCompression(clNone);
    EXPECT_EQ(item->Compression(), clNone);
    EXPECT_EQ(item->Content().Bytes(), packed);
}

TEST(DaneItem, FileNameAndFileSizeAreTakenOnlyWhileTheStoreLoads)
{
    TDane store;
    TDaneItem* item = store.StoredItems()->Add();
    item->SetFileName(QStringLiteral("Fale.rtf"));
    item->SetFileSize(760053);
    // Outside loading both setters are ignored, and an item in no store never takes a FileSize.
    EXPECT_EQ(item->FileName(), QString());
    EXPECT_EQ(item->FileSize(), 0);

    store.BeginLoading();
    item->SetFileName(QStringLiteral("Fale.rtf"));
    item->SetFileSize(760053);
    store.Loaded();
    EXPECT_EQ(item->FileName(), QStringLiteral("Fale.rtf"));
    EXPECT_EQ(item->FileSize(), 760053);

    TDaneItem loose;
    loose.SetFileSize(5);
    EXPECT_EQ(loose.FileSize(), 0);
}

TEST(DaneItem, NamesAreUniqueWithinTheStoreUnderTheLocaleComparison)
{
    TDane store;
    TDaneItem* fale = store.StoredItems()->Add();
    fale->SetName(QStringLiteral("Fale"));
    store.StoredItems()->Add()->SetName(QStringLiteral("Ruch obrotowy"));
    store.StoredItems()->Add()->SetName(QStringLiteral("Prąd stały"));

    fale->SetName(QStringLiteral("FALE"));
    // A name that differs only in case is no clash with the item itself, yet the stored name stays
    // "Fale".
    EXPECT_EQ(fale->Name(), QStringLiteral("Fale"));

    // Clashes with other items are found case-insensitively, Polish letters included, and raise
    // EDaneError with the name unchanged.
    for (const QString& clash : {QStringLiteral("ruch obrotowy"), QStringLiteral("PRĄD STAŁY")}) {
        try {
            fale->SetName(clash);
            ADD_FAILURE() << "accepted " << clash.toStdString();
        } catch (const EDaneError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Taka nazwa danych już istnieje"));
        }
        EXPECT_EQ(fale->Name(), QStringLiteral("Fale"));
    }
    fale->SetName(QStringLiteral("Fale i dźwięk"));
    EXPECT_EQ(fale->Name(), QStringLiteral("Fale i dźwięk"));
}

TEST(DaneItem, AnItemInNoCollectionAcceptsAnyName)
{
    TDaneItem item;
    item.SetName(QStringLiteral("DaneItem1"));
    EXPECT_EQ(item.Name(), QStringLiteral("DaneItem1"));
}

TEST(DaneItem, TheStoredItemValueRoundTripsAndIsFourBytesLongerThanTheContent)
{
    TDaneItem item;
    item.SetCompression(clMax);
    TMemoryStream source(QByteArray(3000, 'x'));
    item.PackFrom(&source);

    TMemoryStream value;
    item.WriteStoredItem(value);
    // The value is a four-byte length followed by the packed content.
    EXPECT_EQ(value.Size(), item.Size() + 4);

    TDane store;
    store.BeginLoading();
    TDaneItem* copy = store.StoredItems()->Add();
    // The copy is set to the writer's level inside loading, so the bytes it reads are taken as
    // packed at clMax.
    copy->SetCompression(clMax);
    value.SetPosition(0);
    copy->ReadStoredItem(value);
    store.Loaded();
    EXPECT_EQ(copy->Content().Bytes(), item.Content().Bytes());
    EXPECT_EQ(PlainDocument(*copy), QByteArray(3000, 'x'));
}

TEST(DaneItem, AZeroLengthStoredItemLeavesTheContentEmpty)
{
    TDaneItem item;
    TMemoryStream value(QByteArray("\0\0\0\0trailing", 12));
    // A zero length prefix yields empty content; the trailing bytes are not taken into it.
    item.ReadStoredItem(value);
    EXPECT_EQ(item.Size(), 0);
}

TEST(DaneItem, CopyToCopiesTagAndStoredBytesOnlyIntoAnotherItem)
{
    TDane store;
    TDaneItem* source = AddReadItem(store, QStringLiteral("Fale"), clMax, CompressedDocument(kTenBytes), 10);
    source->SetTag(7);
    source->OpenContent();  // a plain source and a fresh destination at clDefault

    TDaneItem destination;
    destination.SetName(QStringLiteral("Kopia"));
    // CopyTo takes Tag and the stored bytes; Name and FileSize stay the destination's, and the
    // plain bytes still read back as the document at the destination's clDefault level.
    source->CopyTo(&destination);
    EXPECT_EQ(destination.Tag(), 7);
    EXPECT_EQ(destination.Name(), QStringLiteral("Kopia"));
    EXPECT_EQ(destination.FileSize(), 0);
    EXPECT_EQ(PlainDocument(destination), kTenBytes);
    EXPECT_EQ(source->Content().Bytes(), kTenBytes);

    // Copying an item onto itself leaves it unchanged; copying into a store raises EConvertError.
    source->CopyTo(source);
    EXPECT_EQ(source->Tag(), 7);

    try {
        source->CopyTo(&store);
        FAIL() << "copied into a store";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a TDaneItem to a TDane"));
    }
}

TEST(DaneItem, RatioComparesTheStoredSizeWithThePlainOne)
{
    TDane store;
    TDaneItem* item = AddReadItem(store, QStringLiteral("Przedrostki"), clMax, QByteArray(341, 'z'), 884);
    // 341 stored bytes over 884 plain is 0.38574, printed as "38,57%".
    EXPECT_EQ(item->Ratio(), QStringLiteral("38,57%"));
}

TEST(DaneItem, ReleasingAnItemRaisesOnDestroyAfterItLeftItsCollection)
{
    TDane store;
    TDaneItem* item = store.StoredItems()->Add();
    int countSeen = -1;
    item->OnDestroy = [&](TPersistent* sender) {
        EXPECT_EQ(sender, item);
        // The handler sees a count of 0, so the item leaves its collection before OnDestroy runs.
        countSeen = store.StoredItems()->Count();
    };
    delete item;
    EXPECT_EQ(countSeen, 0);
}

}  // namespace
