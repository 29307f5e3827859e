#pragma once
// The main window's keyboard shortcuts, all in one table: each key, where it acts and
// the command it runs. A key that stands for an image button says so, and that
// button's tooltip then shows it.

#include <QKeySequence>
#include <QString>

#include <span>

#include <optional>

class QWidget;
class TMenuGL;
enum class WindowButton;

// Where a key acts: anywhere in the main window, or only while one control has the
// keyboard focus (a key that means something else elsewhere).
enum class ShortcutScope { Window, SearchEdit };

struct KeyShortcut {
    QKeySequence keys;
    ShortcutScope scope;
    void (*command)(TMenuGL& window);
    // The image button whose command the key reaches, and whose tooltip shows it: a
    // click on it, or for the search button, its panel opened into the edit. None for
    // a key of its own.
    std::optional<WindowButton> button = std::nullopt;
};

std::span<const KeyShortcut> MainWindowShortcuts();

// One step of the viewer's zoom up (direction 1) or down (-1), or back to 100 % (0).
void ZoomViewer(TMenuGL& window, int direction);

// The widget in which keys of that scope act.
QWidget* ShortcutScopeWidget(const TMenuGL& window, ShortcutScope scope);

// Makes every key of the table work in the window; its controls must exist.
void InstallShortcuts(TMenuGL& window);

// The keys that stand for that button, as shown to the user ("Ctrl+P"), or empty.
QString ShortcutKeysFor(WindowButton button);
