#pragma once
// The form stream, item names and documents carry Windows-1250 bytes. Text is decoded
// here, at the boundary, and kept as QString inside the program.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QChar Windows1250ToUnicode(unsigned char byte);
QString FromWindows1250(QByteArrayView bytes);

// Characters the code page cannot hold become '?', as the system's own conversion does.
QByteArray ToWindows1250(QStringView text);
