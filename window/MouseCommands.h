#pragma once
// What the mouse does anywhere in the main window, whichever control is under it: the
// back and forward buttons go back and forward between places, and the wheel with Ctrl
// zooms the viewer.

#include <QObject>

class TMenuGL;

class MouseCommands : public QObject {
public:
    // Watches the application's events for those of the window's widgets.
    explicit MouseCommands(TMenuGL& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(QObject* watched) const;

    TMenuGL& window_;
};
