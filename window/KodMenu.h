#pragma once
// The main window: the topic list, the document viewer, the four image buttons and
// their commands, the formula search, and the window's shape and movement. Its
// controls come from its resource; its handlers are found there by name.

#include "Przycisk.h"

#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/ImageList.h"
#include "platform/richedit/RxRichEdit.h"
#include "platform/os/Resources.h"
#include "resource/FormClasses.h"
#include "store/Dane.h"

#include <QPoint>

#include <array>
#include <memory>

class FormulaFinder;
class PrintNote;
class ReaderNavigation;


// The four image buttons, in the order they are made.
enum class WindowButton { Close, Help, Print, Search };

// Where a window of that size proposed at that place stands on a screen of that size:
// within 10 pixels of an edge it goes flush to it, and it never lies partly off it.
QPoint SnappedToScreen(QPoint proposed, QSize window, QSize screen);

class TMenuGL : public TForm {
    Q_OBJECT
public:
    // Reads the window from the program's RCDATA resource "TMENUGL"; fails with
    // "Component %s not found" when the resource leaves one of its fields empty.
    TMenuGL();
    ~TMenuGL() override;

    // Bound by the resource reader to the components of the same names.
    TRxRichEdit* Scena = nullptr;
    TDane* Dane = nullptr;
    TListView* Menu = nullptr;
    TImage* Tlo = nullptr;
    TLabel* TkTytul = nullptr;
    TImageList* Ikony = nullptr;
    TDane* Dane2 = nullptr;
    TLabel* Tytul = nullptr;
    TImageList* Przyciski = nullptr;
    TPanel* PanelSzukaj = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* EdSzukaj = nullptr;
    TLabel* Label2 = nullptr;
    TSpeedButton* PkSzukajWzoru = nullptr;
    TRxRichEdit* RESzukaj = nullptr;

    // The parts FormCreate makes, for the key table, the finder and the tests: an
    // image button; the hit list, next and previous hit and the hit mark; back and
    // forward between the places left by jumps (none before FormCreate or after
    // FormDestroy); what a print says beside the print button (none before the
    // first print).
    TPrzycisk* Button(WindowButton which) const { return Buttons[static_cast<std::size_t>(which)]; }
    FormulaFinder& Finder() const { return *HitFinder; }
    ReaderNavigation* Navigation() const { return Places.get(); }
    const PrintNote* Note() const { return PrintedNote; }

    // The handlers the resource names.
    Q_INVOKABLE void FormCreate(TPersistent* Sender);
    Q_INVOKABLE void FormDestroy(TPersistent* Sender);
    Q_INVOKABLE void MenuChange(TPersistent* Sender, TListItem* Item, ControlTypes::TItemChange Change);
    Q_INVOKABLE void TkTytulMouseDown(TPersistent* Sender, ControlTypes::TMouseButton Button,
                                      ControlTypes::TShiftState Shift, int X, int Y);
    Q_INVOKABLE void TkTytulMouseMove(TPersistent* Sender, ControlTypes::TShiftState Shift, int X, int Y);
    Q_INVOKABLE void TkTytulMouseUp(TPersistent* Sender, ControlTypes::TMouseButton Button,
                                    ControlTypes::TShiftState Shift, int X, int Y);
    Q_INVOKABLE void ScenaURLClick(TPersistent* Sender, const QString& URLText, ControlTypes::TMouseButton Button);
    Q_INVOKABLE void PkSzukajWzoruClick(TPersistent* Sender);

    // The operations attached in code.
    void ApplyWindowShape(TImage* picture);
    QPoint SnapToScreenEdges(QPoint proposed) const;
    void CloseClick(TPersistent* Sender);
    void HelpClick(TPersistent* Sender);
    void PrintClick(TPersistent* Sender);
    void SearchPanelClick(TPersistent* Sender);
    void ButtonMouseDown(TPersistent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ButtonMouseUp(TPersistent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The road of every found topic: the viewer loads it, the list selects it, and
    // the caption names it. Then the found range is selected and shown.
    void ShowFoundTopic(int index);
    void SelectFound(int start, int length);

signals:
    // A found range is selected and marked in the viewer.
    void FoundSelected();
    // The viewer shows another document, picked by hand or by the help button.
    void DocumentShown();

protected:
    QPoint PositionChanging(QPoint proposed) override { return SnapToScreenEdges(proposed); }

private:
    // The drag of the window by its title or background, under way or not.
    bool Dragging = false;
    QPoint DragOrigin;
    // A print job is being sent: a second print command meanwhile is ignored.
    bool Printing = false;

    std::array<TPrzycisk*, 4> Buttons{};
    std::unique_ptr<FormulaFinder> HitFinder;
    std::unique_ptr<ReaderNavigation> Places;
    PrintNote* PrintedNote = nullptr;

    TFormClasses Classes();
    TPrzycisk* MakeButton(int image, int left, const QString& hint, void (TMenuGL::*click)(TPersistent*));
    void ShowDocument(TDane& store, const QString& name);
};
