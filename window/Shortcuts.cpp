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

std::span<const KeyShortcut> MainWindowShortcuts()
{
    // One row a key. A key for an image button does what a click on it does.
    static const KeyShortcut table[] = {
        {QKeySequence(Qt::Key_F1), ShortcutScope::Window,
         [](TMenuGL& w) { w.HelpClick(w.Button(WindowButton::Help)); }, WindowButton::Help},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ShortcutScope::Window,
         [](TMenuGL& w) { w.PrintClick(w.Button(WindowButton::Print)); }, WindowButton::Print},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), ShortcutScope::Window,
         [](TMenuGL& w) { w.CloseClick(w.Button(WindowButton::Close)); }, WindowButton::Close},
        // The search: Ctrl+F opens the panel into the edit, F3 and Shift+F3 walk the
        // hits; in the edit, Return goes to the chosen row or the next hit, the arrows
        // choose a row of the hit list, and Esc puts away the list, then the panel.
        {QKeySequence(Qt::CTRL | Qt::Key_F), ShortcutScope::Window, [](TMenuGL& w) { w.Finder().FocusSearch(); },
         WindowButton::Search},
        {QKeySequence(Qt::Key_F3), ShortcutScope::Window, [](TMenuGL& w) { w.Finder().NextHit(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), ShortcutScope::Window, [](TMenuGL& w) { w.Finder().PreviousHit(); }},
        {QKeySequence(Qt::Key_Return), ShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder().PickOrNext(); }},
        {QKeySequence(Qt::Key_Escape), ShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder().Escape(); }},
        {QKeySequence(Qt::Key_Down), ShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder().MoveChoice(1); }},
        {QKeySequence(Qt::Key_Up), ShortcutScope::SearchEdit, [](TMenuGL& w) { w.Finder().MoveChoice(-1); }},
        {QKeySequence(Qt::Key_PageDown), ShortcutScope::SearchEdit,
         [](TMenuGL& w) { w.Finder().MoveChoice(FormulaFinder::kPageOfRows); }},
        {QKeySequence(Qt::Key_PageUp), ShortcutScope::SearchEdit,
         [](TMenuGL& w) { w.Finder().MoveChoice(-FormulaFinder::kPageOfRows); }},
        // Back to where the reader was before a jump, and forward again.
        {QKeySequence(Qt::ALT | Qt::Key_Left), ShortcutScope::Window, [](TMenuGL& w) { w.Navigation()->GoBack(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Right), ShortcutScope::Window,
         [](TMenuGL& w) { w.Navigation()->GoForward(); }},
        // The viewer's zoom, wherever the focus is. "+" is Shift+= on Polish and US
        // layouts: Qt reads Ctrl+Shift+= both as itself and as Ctrl++, and a key held by
        // two rows would run neither, so Ctrl++ alone stands for it.
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), ShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), ShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), ShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, -1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_0), ShortcutScope::Window, [](TMenuGL& w) { ZoomViewer(w, 0); }},
    };
    return table;
}

QWidget* ShortcutScopeWidget(const TMenuGL& window, ShortcutScope scope)
{
    switch (scope) {
    case ShortcutScope::SearchEdit:
        return window.EdSzukaj->Widget();
    case ShortcutScope::Window:
        break;
    }
    return window.Widget();
}

void InstallShortcuts(TMenuGL& window)
{
    for (const KeyShortcut& row : MainWindowShortcuts()) {
        QWidget* scope = ShortcutScopeWidget(window, row.scope);
        auto* shortcut = new QShortcut(row.keys, scope);
        shortcut->setContext(row.scope == ShortcutScope::Window ? Qt::WindowShortcut : Qt::WidgetShortcut);
        // A button's key is one click per press: a held Ctrl+P once printed a job per
        // key repeat. Walking hits and rows repeats as the keys are held.
        shortcut->setAutoRepeat(!row.button.has_value());
        // A key runs its command as a click would: a failure reaches the error box.
        QObject::connect(shortcut, &QShortcut::activated, scope,
                         [&window, command = row.command] { Application()->Guard([&] { command(window); }); });
    }
    for (WindowButton button : {WindowButton::Close, WindowButton::Help, WindowButton::Print, WindowButton::Search}) {
        window.Button(button)->SetHintKeys(ShortcutKeysFor(button));
    }
}

QString ShortcutKeysFor(WindowButton button)
{
    QStringList keys;
    for (const KeyShortcut& row : MainWindowShortcuts()) {
        if (row.button == button) {
            keys.append(row.keys.toString(QKeySequence::PortableText));
        }
    }
    return keys.join(QStringLiteral(", "));
}
