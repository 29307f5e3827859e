#include "Shortcuts.h"

#include "FormulaFinder.h"
#include "KodMenu.h"
#include "ReaderNavigation.h"

#include "platform/controls/Application.h"

#include <QShortcut>
#include <QStringList>

void ZoomViewer(TMenuGL& window, int direction)
{
    RichTextView* view = window.Scena->View();
    if (direction == 0) {
        view->SetZoom(1.0);
    } else {
        view->StepZoom(direction);
    }
}

std::span<const TShortcut> MainWindowShortcuts()
{
    // One row a key. A key for an image button does what a click on it does.
    static const TShortcut table[] = {
        {QKeySequence(Qt::Key_F1), TShortcutScope::Window,
         [](TMenuGL& w) { w.HelpClick(w.HelpButton); }, &TMenuGL::HelpButton},
        {QKeySequence(Qt::CTRL | Qt::Key_P), TShortcutScope::Window,
         [](TMenuGL& w) { w.PrintClick(w.PrintButton); }, &TMenuGL::PrintButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), TShortcutScope::Window,
         [](TMenuGL& w) { w.CloseClick(w.CloseButton); }, &TMenuGL::CloseButton},
        // The search: Ctrl+F opens the panel into the edit, F3 and Shift+F3 walk the
        // hits; in the edit, Return goes to the chosen row or the next hit, the arrows
        // choose a row of the hit list, and Esc puts away the list, then the panel.
        {QKeySequence(Qt::CTRL | Qt::Key_F), TShortcutScope::Window, [](TMenuGL& w) { w.Finder->FocusSearch(); },
         &TMenuGL::SearchButton},
        {QKeySequence(Qt::Key_F3), TShortcutScope::Window, [](TMenuGL& w) { w.Finder->NextHit(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), TShortcutScope::Window, [](TMenuGL& w) { w.Finder->PreviousHit(); }},
        {QKeySequence(Qt::Key_Return), TShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder->PickOrNext(); }},
        {QKeySequence(Qt::Key_Escape), TShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder->Escape(); }},
        {QKeySequence(Qt::Key_Down), TShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder->MoveChoice(1); }},
        {QKeySequence(Qt::Key_Up), TShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder->MoveChoice(-1); }},
        {QKeySequence(Qt::Key_PageDown), TShortcutScope::SearchEdit,
         [](TMenuGL& w) { w.Finder->MoveChoice(FormulaFinder::kPageOfRows); }},
        {QKeySequence(Qt::Key_PageUp), TShortcutScope::SearchEdit,
         [](TMenuGL& w) { w.Finder->MoveChoice(-FormulaFinder::kPageOfRows); }},
        // Back to where the reader was before a jump, and forward again.
        {QKeySequence(Qt::ALT | Qt::Key_Left), TShortcutScope::Window, [](TMenuGL& w) { w.Navigation->GoBack(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Right), TShortcutScope::Window,
         [](TMenuGL& w) { w.Navigation->GoForward(); }},
        // The viewer's zoom, wherever the focus is. "+" is Shift+= on Polish and US
        // layouts: Qt reads Ctrl+Shift+= both as itself and as Ctrl++, and a key held by
        // two rows would run neither, so Ctrl++ alone stands for it.
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), TShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), TShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), TShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, -1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_0), TShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 0); }},
    };
    return table;
}

QWidget* ShortcutScopeWidget(const TMenuGL& window, TShortcutScope scope)
{
    switch (scope) {
    case TShortcutScope::SearchEdit:
        return window.EdSzukaj->Widget();
    case TShortcutScope::Window:
        break;
    }
    return window.Widget();
}

void InstallShortcuts(TMenuGL& window)
{
    for (const TShortcut& row : MainWindowShortcuts()) {
        QWidget* scope = ShortcutScopeWidget(window, row.Scope);
        auto* shortcut = new QShortcut(row.Keys, scope);
        shortcut->setContext(row.Scope == TShortcutScope::Window ? Qt::WindowShortcut : Qt::WidgetShortcut);
        // A button's key is one click per press: a held Ctrl+P once printed a job per
        // key repeat. Walking hits and rows repeats as the keys are held.
        shortcut->setAutoRepeat(row.Button == nullptr);
        // A key runs its command as a click would: a failure reaches the error box.
        QObject::connect(shortcut, &QShortcut::activated, scope,
                         [&window, command = row.Command] { Application()->Guard([&] { command(window); }); });
    }
    for (TPrzycisk* TMenuGL::*button :
         {&TMenuGL::CloseButton, &TMenuGL::HelpButton, &TMenuGL::PrintButton, &TMenuGL::SearchButton}) {
        (window.*button)->SetHintKeys(ShortcutKeysFor(button));
    }
}

QString ShortcutKeysFor(TPrzycisk* TMenuGL::*button)
{
    QStringList keys;
    for (const TShortcut& row : MainWindowShortcuts()) {
        if (row.Button == button) {
            keys.append(row.Keys.toString(QKeySequence::PortableText));
        }
    }
    return keys.join(QStringLiteral(", "));
}
