#pragma once
// Which windowing platform the program asks Qt for. The window's design (a shape cut
// from its picture, a position the program sets, snapping to the screen's edges) needs
// X11; every Wayland desktop also runs an X server (XWayland), so the program goes
// there unless the user chose a platform.

#include <QByteArray>

struct PlatformRequest {
    QByteArray environment;     // QT_QPA_PLATFORM as the user set it, maybe empty
    bool commandLine = false;   // a -platform argument was given
    bool xServerReachable = false;
};

// "xcb" when the user chose nothing and an X server answers; otherwise empty, which
// leaves the choice to the user's setting or to Qt.
QByteArray DefaultPlatform(const PlatformRequest& request);

// Whether the X server that DISPLAY names accepts a connection.
bool XServerReachable();

// Sets QT_QPA_PLATFORM to the default, if there is one, before QApplication starts.
void ChooseDefaultPlatform(int argc, char** argv);
