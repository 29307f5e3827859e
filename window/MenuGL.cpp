// The main window's creation and topic browsing.
#include "KodMenu.h"

#include "AccessibleNames.h"
#include "FormulaFinder.h"
#include "MouseCommands.h"
#include "ReaderNavigation.h"
#include "Shortcuts.h"

#include "platform/controls/FocusRing.h"
#include "resource/FormErrors.h"
#include "resource/FormResource.h"
#include "resource/ProgramResources.h"

#include "platform/core/Windows1250.h"

#include <new>

namespace {

constexpr char16_t kDamagedContent[] = u"Nie można otworzyć tego działu: dane programu są uszkodzone.";

}  // namespace

TMenuGL::TMenuGL()
{
    const TFormClasses classes = Classes();
    ReadComponentResource(*this, classes, ProgramResources());
    // The handlers take every component for granted: a resource that lacks one fails
    // here, while start-up's last resort still catches what construction throws.
    if (const QStringList missing = classes.UnfilledFields(); !missing.isEmpty()) {
        throw EReadError(FormatMessage(kComponentNotFound, {missing.front()}));
    }
}

TMenuGL::~TMenuGL() = default;

TFormClasses TMenuGL::Classes()
{
    TFormClasses classes;
    classes.Classes<TRxRichEdit, TDane, TListView, TImage, TLabel, TImageList, TPanel, TEdit, TSpeedButton>()
        .Field(QStringLiteral("Scena"), Scena)
        .Field(QStringLiteral("Dane"), Dane)
        .Field(QStringLiteral("Menu"), Menu)
        .Field(QStringLiteral("Tlo"), Tlo)
        .Field(QStringLiteral("TkTytul"), TkTytul)
        .Field(QStringLiteral("Ikony"), Ikony)
        .Field(QStringLiteral("Dane2"), Dane2)
        .Field(QStringLiteral("Tytul"), Tytul)
        .Field(QStringLiteral("Przyciski"), Przyciski)
        .Field(QStringLiteral("PanelSzukaj"), PanelSzukaj)
        .Field(QStringLiteral("Label1"), Label1)
        .Field(QStringLiteral("EdSzukaj"), EdSzukaj)
        .Field(QStringLiteral("Label2"), Label2)
        .Field(QStringLiteral("PkSzukajWzoru"), PkSzukajWzoru)
        .Field(QStringLiteral("RESzukaj"), RESzukaj);
    return classes;
}

void TMenuGL::FormCreate(TPersistent*)
{
    ApplyWindowShape(Tlo);

    // Filling the list must load no document, and draw the list once.
    const TLVChangeEvent onChange = Menu->OnChange;
    Menu->OnChange.Unbind();
    Menu->Items()->BeginUpdate();
    for (int i = 0; i < Dane->StoredItems()->Count(); ++i) {
        Menu->Items()->Add()->SetCaption(Dane->ItemAt(i)->DisplayName());
    }
    Menu->Items()->EndUpdate();
    Menu->OnChange = onChange;
    Places = std::make_unique<ReaderNavigation>(*this);

    // Selected but not focused: the list reports it, and the first topic shows.
    Menu->Items()->Item(0)->SetSelected(true);

    Buttons = {MakeButton(0, 434, QStringLiteral("Zamknij"), &TMenuGL::CloseClick),
               MakeButton(3, 402, QStringLiteral("Pomoc"), &TMenuGL::HelpClick),
               MakeButton(6, 192, QStringLiteral("Drukuj"), &TMenuGL::PrintClick),
               MakeButton(9, 162, QStringLiteral("Szukaj"), &TMenuGL::SearchPanelClick)};

    HitFinder = std::make_unique<FormulaFinder>(*this);
    InstallShortcuts(*this);
    // Owned by the widgets they are made on.
    new MouseCommands(*this);
    new FocusRing(*Scena->Widget());
    NameControlsForScreenReaders(*this);
}

void TMenuGL::FormDestroy(TPersistent*)
{
    for (TPrzycisk*& button : Buttons) {
        delete button;
        button = nullptr;
    }
    HitFinder.reset();
    Places.reset();
}

void TMenuGL::MenuChange(TPersistent*, TListItem* Item, ControlTypes::TItemChange)
{
    // Whatever else goes wrong here, the user just sees no document: nothing is
    // reported. Running out of memory is not the topic's fault, so it reaches the box.
    try {
        if (Item == nullptr) {
            return;
        }
        if (Places) {
            Places->Showing(Item->Index());
        }
        Tytul->SetCaption(Item->Caption());
        NameViewerAfterCaption(*this);
        ShowDocument(*Dane, Item->Caption());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
    }
}

void TMenuGL::ShowDocument(TDane& store, const QString& name)
{
    Scena->Lines().Clear();
    if (TDaneItem* item = store.FindItem(name)) {
        try {
            Scena->Lines().LoadFromStream(item->OpenContent());
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const Exception&) {
            // Content that fails to expand or to load is damaged: saying nothing would
            // pass a missing document off as an empty one.
            TMemoryStream notice(ToWindows1250(kDamagedContent));
            Scena->Lines().LoadFromStream(&notice);
        }
    }
    emit DocumentShown();
}
