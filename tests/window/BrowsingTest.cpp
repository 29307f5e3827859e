/*
 * Tests the main window's topic list and viewer through the MainWindow fixture. They cover the
 * starting state and layout read from the window's resource, how a pick in the list reports the
 * old and new topics and reloads the viewer, clicks on empty list space and unknown captions, the
 * height estimate for every stored topic, and how damaged stored items are shown. Several tests
 * empty the viewer first, so that a later Shown() can only pass if the content was loaded again.
 */
#include "MainWindowFixture.h"

#include "platform/richedit/DocumentHeightBound.h"

#include <QtEndian>

namespace {

// The topic captions in the order the store holds them; the first test compares the list with this
// exactly.
const QStringList kTopics = {"Elektrostatyka", "Fale", "Fizyka współczesna", "Grawitacja", "Hydrostatyka",
                             "Optyka", "Pole magnetyczne", "Prąd przemienny", "Prąd stały", "Przedrostki",
                             "Ruch drgający", "Ruch obrotowy", "Ruch po okręgu", "Ruch prostoliniowy",
                             "Sprężystość", "Stałe fizyczne", "Termodynamika"};

TEST_F(MainWindow, StartsWithTheTopicsInStoreOrderAndTheFirstOneShown)
{
    QStringList captions;
    for (int i = 0; i < window->Menu->Items()->Count(); ++i) {
        captions << window->Menu->Items()->Item(i)->Caption();
        EXPECT_EQ(window->Menu->Items()->Item(i)->ImageIndex(), 0);
    }
    EXPECT_EQ(captions, kTopics);
    TListItem* first = window->Menu->Items()->Item(0);
    EXPECT_TRUE(first->Selected());
    // Selected but not focused: a topic both selected and focused is not reported again, so this
    // is what lets PickTopic(0) count as a pick later.
    EXPECT_FALSE(first->Focused());
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(window->Width(), 478);
    EXPECT_EQ(window->Height(), 299);
    EXPECT_FALSE(window->PanelSzukaj->Visible());
    // Height with the search panel hidden; the search tests expect 130 once the panel shows.
    EXPECT_EQ(window->Scena->Height(), 172);
}

TEST_F(MainWindow, PlacesItsControlsAsItsResourceSays)
{
    EXPECT_EQ(window->TkTytul->BoundsRect(), QRect(168, 16, 289, 33));
    EXPECT_EQ(window->TkTytul->Caption(), QStringLiteral("Kalvento"));
    EXPECT_EQ(window->TkTytul->Font()->ToQFont().pixelSize(), 19);
    EXPECT_TRUE(window->TkTytul->Font()->ToQFont().bold());
    EXPECT_EQ(window->Tytul->BoundsRect(), QRect(304, 266, 161, 25));
    EXPECT_EQ(window->Tlo->BoundsRect(), QRect(0, 0, 478, 299));
    EXPECT_EQ(window->Scena->BoundsRect(), QRect(180, 79, 284, 172));
    EXPECT_EQ(window->Menu->BoundsRect(), QRect(62, 122, 100, 169));
    EXPECT_EQ(window->PanelSzukaj->BoundsRect(), QRect(180, 208, 285, 41));
    EXPECT_EQ(window->Label1->Caption(), QStringLiteral("Wyszukaj według nazwy wzoru"));
    EXPECT_EQ(window->PkSzukajWzoru->Caption(), QStringLiteral("&Szukaj"));
    EXPECT_FALSE(window->RESzukaj->Visible());
    EXPECT_FALSE(window->RESzukaj->AutoURLDetect());
    EXPECT_FALSE(window->RESzukaj->AllowObjects());
    EXPECT_EQ(window->Menu->LargeImages(), window->Ikony);
    EXPECT_EQ(window->Caption(), QStringLiteral("Kalvento"));
}

TEST_F(MainWindow, PickingATopicReloadsThePreviousOneThenShowsTheNewOne)
{
    QStringList reported;
    const TLVChangeEvent original = window->Menu->OnChange;
    // Wraps the window's own handler so each report is recorded and still handled; the copy taken
    // above keeps the original callable alive inside the lambda.
    window->Menu->OnChange = [&](TPersistent* sender, TListItem* item, TItemChange change) {
        reported << item->Caption();
        original(sender, item, change);
    };
    PickTopic(5);
    // One pick gives two reports: the topic losing the selection, then the one gaining it.
    EXPECT_EQ(reported, (QStringList{"Elektrostatyka", "Optyka"}));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Optyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Optyka"));

    reported.clear();
    PickTopic(5);
    EXPECT_EQ(reported, QStringList{}) << "a topic already selected and focused is not reported";
}

TEST_F(MainWindow, AClickOnAnEmptyPartOfTheListReloadsTheSelectedTopic)
{
    PickTopic(5);
    // Emptied so that Shown() can only match if the click loads the selected topic again.
    window->Scena->Lines().Clear();
    QListWidget* list = window->Menu->ListWidget();
    list->scrollToBottom();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // 20 pixels below the last item after scrolling to the bottom; the assertion checks that no
    // item lies there.
    const QPoint empty(last.center().x(), last.bottom() + 20);
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Optyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Optyka"));
}

TEST_F(MainWindow, TheFirstPickOfTheStartingTopicShowsItAgain)
{
    // Emptied first: the pick of the starting topic must load it again, not rely on what is
    // already shown.
    window->Scena->Lines().Clear();
    PickTopic(0);
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));
}

TEST_F(MainWindow, AReportWithoutAnItemChangesNothingAndAnUnknownCaptionEmptiesTheViewerSilently)
{
    // A report with no item is ignored: the caption and the viewer stay as they were.
    window->MenuChange(window->Menu, nullptr, ControlTypes::ctState);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));

    // An item whose caption matches no stored topic: the title follows it, the viewer is emptied,
    // and no box is shown.
    TListItem* stray = window->Menu->Items()->Add();
    stray->SetCaption(QStringLiteral("Akustyka"));
    window->MenuChange(window->Menu, stray, ControlTypes::ctState);
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Akustyka"));
    EXPECT_TRUE(window->Scena->Text().isEmpty());
}

TEST_F(MainWindow, EveryTopicStaysFarBelowTheHeightBound)
{
    // The bound must never bring down a real document's fonts, spacing or pictures.
    for (int i = 0; i < window->Dane->StoredItems()->Count(); ++i) {
        TDaneItem* item = window->Dane->ItemAt(i);
        TRxRichEdit viewer;
        viewer.Lines().LoadFromStream(item->OpenContent());
        // Each real topic must stay under a quarter of the bound, so the bound sits well clear of
        // every real document.
        EXPECT_LT(EstimatedDocumentHeight(*viewer.Document()), kMaxEstimatedHeight / 4) << item->Name().toStdString();
    }
}

TEST_F(MainWindow, DamagedContentSaysSoInTheViewerWithoutABox)
{
    // Stored bytes zlib refuses, a stream cut before its checksum, and a document the
    // viewer cannot load: each shows the one line, never a partly loaded document.
    const QByteArray cut = window->Dane->ItemAt(5)->Content().Bytes().chopped(3);
    const struct {
        const char* name;
        TCompressionLevel level;
        QByteArray stored;
    } rows[] = {
        {"refused by zlib", clMax, QByteArray("junk")},
        {"cut before its checksum", clMax, cut},
        {"not loadable", clNone, QByteArray("text\0with a NUL", 15)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TDaneItem* optyka = window->Dane->ItemAt(5);
        // The stored read is bracketed by BeginLoading and Loaded, the same order FuzzStoredItem
        // uses.
        window->Dane->BeginLoading();
        QByteArray value(4, Qt::Uninitialized);
        // The value read is the stored bytes' count as a 32-bit little-endian number, followed by
        // the bytes themselves.
        qToLittleEndian(static_cast<qint32>(row.stored.size()), value.data());
        TMemoryStream stored(value + row.stored);
        optyka->SetCompression(row.level);
        optyka->ReadStoredItem(stored);
        window->Dane->Loaded();
        // Picking topic 4 first makes the pick of 5 a real change, so its damaged content is
        // opened again.
        PickTopic(4);
        PickTopic(5);
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Optyka"));
        EXPECT_EQ(window->Scena->Text(), QStringLiteral("Nie można otworzyć tego działu: dane programu są uszkodzone."));
    }
}

}  // namespace
