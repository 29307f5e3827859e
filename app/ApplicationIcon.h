#pragma once
// The window's icon, made from every image of an icon file (the program's "MAINICON"),
// so that the desktop picks the size it draws instead of scaling the first image.

#include <QByteArrayView>
#include <QIcon>

QIcon IconFromIconFile(QByteArrayView iconFile);
