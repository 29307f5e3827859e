// The formula search: the topics in store order, each turned into plain text by the
// hidden viewer, until one contains the query.
#include "KodMenu.h"

#include "AccessibleNames.h"
#include "ReaderNavigation.h"

#include "platform/controls/Application.h"
#include "platform/core/Windows1250.h"

namespace {

const QString kSearch = QStringLiteral("&Szukaj");
const QString kStop = QStringLiteral("&Stop");

}  // namespace

void TMenuGL::PkSzukajWzoruClick(TPersistent*)
{
    // The caption is the search's only state: a click while it reads "&Stop" asks the
    // running search to stop, and never starts another.
    if (PkSzukajWzoru->Caption() == kStop) {
        PkSzukajWzoru->SetCaption(kSearch);
        return;
    }
    PkSzukajWzoru->SetCaption(kStop);
    try {
        const int count = Dane->StoredItems()->Count();
        for (int i = 0; i < count; ++i) {
            RESzukaj->Lines().Clear();
            RESzukaj->Lines().LoadFromStream(Dane->ItemAt(i)->OpenContent());
            const QString query = LowerWindows1250(EdSzukaj->Text());
            if (!query.isEmpty() && LowerWindows1250(RESzukaj->Text()).contains(query)) {
                ShowFoundTopic(i);
                // Positions are found in the visible viewer's own text, so the selection
                // covers the occurrence whatever pictures and paragraph ends come before it.
                const qsizetype at = LowerWindows1250(Scena->Text()).indexOf(query);
                if (at >= 0) {
                    SelectFound(static_cast<int>(at), static_cast<int>(query.size()));
                }
                break;
            }
            Application()->ProcessMessages();
            if (PkSzukajWzoru->Caption() != kStop) {
                break;
            }
        }
    } catch (...) {
        // The failure goes on to the error box; the button must not be left reading "&Stop".
        PkSzukajWzoru->SetCaption(kSearch);
        throw;
    }
    PkSzukajWzoru->SetCaption(kSearch);
}

void TMenuGL::ShowFoundTopic(int index)
{
    if (Places) {
        Places->Showing(index, true);
    }
    Scena->Lines().Clear();
    Scena->Lines().LoadFromStream(Dane->ItemAt(index)->OpenContent());
    TListItem* entry = Menu->Items()->Item(index);
    entry->SetSelected(true);
    // A found topic far down the list would otherwise be selected out of sight.
    entry->MakeVisible();
    // An entry that is selected already reports nothing, which would leave the caption
    // naming what was shown before, such as the help document.
    Tytul->SetCaption(entry->Caption());
    NameViewerAfterCaption(*this);
}

void TMenuGL::SelectFound(int start, int length)
{
    Scena->SetSelStart(start);
    Scena->SetSelLength(length);
    // The selection shows only while the viewer has the focus, which the search leaves
    // where it is; the mark shows the place either way.
    Scena->ShowFound(start, length);
    emit FoundSelected();
}
