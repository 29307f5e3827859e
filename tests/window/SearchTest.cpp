/*
 * Drives the main window's pattern search through its query box and button. It checks which topic
 * ends up selected, what slice of the scene text is highlighted, and that the button returns to
 * its idle caption. The Search fixture adds two helpers: Find types a query and clicks, and
 * Selected reads back the highlighted text. Each search runs to completion inside the click call,
 * so every check follows it directly.
 */
#include "MainWindowFixture.h"

#include "platform/core/Windows1250.h"

#include <QListWidget>
#include <QTimer>

namespace {

class Search : public MainWindow {
protected:
    // Fills the query box, then clicks the search button with the button itself as sender, just as
    // a user click would.
    void Find(const QString& query)
    {
        window->EdSzukaj->SetText(query);
        window->PkSzukajWzoruClick(window->PkSzukajWzoru);
    }
    QString Selected() const
    {
        // Cuts the highlighted part out of the scene text by its start and length, so an empty
        // selection yields an empty string.
        const QString text = window->Scena->Text();
        return text.mid(window->Scena->SelStart(), window->Scena->SelLength());
    }
};

TEST_F(Search, FindsTheFirstTopicInStoreOrderAndSelectsExactlyTheOccurrence)
{
    // Resonance has a formula in "Prąd przemienny" and another in "Ruch drgający".
    Find(QStringLiteral("Rezonans"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Prąd przemienny"));
    // Item 7 of the topic menu must be the selected one: of the two topics holding the word, it
    // comes first in store order.
    EXPECT_TRUE(window->Menu->Items()->Item(7)->Selected());
    // Compared in lower case because the matched text in the scene may differ in case from the
    // query.
    EXPECT_EQ(LowerWindows1250(Selected()), QStringLiteral("rezonans"));
    // Once the search has finished, the button caption is back to its idle text.
    EXPECT_EQ(window->PkSzukajWzoru->Caption(), QStringLiteral("&Szukaj"));
}

TEST_F(Search, ScrollsTheTopicListToTheFoundTopic)
{
    // The last topic stands far below the list's visible part.
    Find(QStringLiteral("Clapeyrona"));
    ASSERT_EQ(window->Tytul->Caption(), QStringLiteral("Termodynamika"));
    QListWidget* list = window->Menu->ListWidget();
    // The last item's rectangle must lie wholly inside the viewport, and its y is printed on
    // failure.
    const QRect shown = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(shown)) << shown.y();
}

TEST_F(Search, IgnoresLetterCasePolishLettersIncluded)
{
    // An upper-case query with Polish letters must still match the text written in other case.
    Find(QStringLiteral("POJEMNOŚĆ KONDENSATORA PŁASKIEGO"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(LowerWindows1250(Selected()), QStringLiteral("pojemność kondensatora płaskiego"));
}

TEST_F(Search, FindsNothingForAnEmptyQueryOrAMissingDiacritic)
{
    // An empty query, one without diacritics and one with a doubled space; none of them may match.
    for (const QString& query : {QString(), QStringLiteral("Pojemnosc kondensatora"), QStringLiteral("Prawo  Ohma")}) {
        // Puts the caret back at the start before each query, so a leftover selection cannot pass
        // the length check.
        window->Scena->SetSelStart(0);
        Find(query);
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka")) << query.toStdString();
        EXPECT_EQ(window->Scena->SelLength(), 0);
        EXPECT_EQ(window->PkSzukajWzoru->Caption(), QStringLiteral("&Szukaj"));
    }
}

TEST_F(Search, AFoundTopicThatIsAlreadySelectedNamesItselfInTheCaptionAfterHelp)
{
    // Opens help first; the search then lands in the topic already selected, and the title and
    // shown topic must still switch back to it.
    window->HelpClick(window->Button(WindowButton::Help));
    Find(QStringLiteral("Prawo Coulomba"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Shown(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Selected(), QStringLiteral("Prawo Coulomba"));
}

TEST_F(Search, AClickWhileItRunsStopsItBeforeTheNextDocument)
{
    window->EdSzukaj->SetText(QStringLiteral("nie ma takiego wzoru"));
    int documents = 0;
    // Each document without a match lets pending events through: a click arrives then.
    QTimer::singleShot(0, window->Widget(), [&] {
        ++documents;
        window->PkSzukajWzoruClick(window->PkSzukajWzoru);
    });
    window->PkSzukajWzoruClick(window->PkSzukajWzoru);
    // A single firing proves the search halted before reading another document.
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(window->PkSzukajWzoru->Caption(), QStringLiteral("&Szukaj"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
}

TEST_F(Search, ASecondSearchStartsAgainFromTheFirstTopic)
{
    Find(QStringLiteral("Termodynamika"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Termodynamika"));
    Find(QStringLiteral("Prawo Coulomba"));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Elektrostatyka"));
    EXPECT_EQ(Selected(), QStringLiteral("Prawo Coulomba"));
}

TEST_F(Search, AFailureEndsTheSearchInTheErrorBoxAndFreesTheButton)
{
    TDaneItem* fale = window->Dane->ItemAt(1);
    window->Dane->BeginLoading();
    // Arbitrary bytes are read into item 1 under maximum compression, so decompressing them during
    // the search must fail.
    TMemoryStream garbage(QByteArray("\x04\0\0\0junk", 8));
    fale->SetCompression(clMax);
    fale->ReadStoredItem(garbage);
    window->Dane->Loaded();
    window->EdSzukaj->SetText(QStringLiteral("Termodynamika"));
    // Guard turns the failure inside the click into an error box instead of letting it escape.
    Application()->Guard([&] { window->PkSzukajWzoruClick(window->PkSzukajWzoru); });
    ASSERT_EQ(TestApplication().boxes.size(), 1);
    EXPECT_TRUE(TestApplication().boxes[0].startsWith(u"Kalvento: Decompression error"));
    EXPECT_EQ(window->PkSzukajWzoru->Caption(), QStringLiteral("&Szukaj"));
    // Clears the recorded box so it does not carry into later checks.
    TestApplication().boxes.clear();
}

}  // namespace
