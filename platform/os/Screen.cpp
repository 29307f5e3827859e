/*
 * Reads the primary screen's size and the platform name from Qt.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // No primary screen gives an invalid size.
    return screen != nullptr ? screen->geometry().size() : QSize();
}

bool ProgramPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}
