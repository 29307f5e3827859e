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

// Lower case as the code page's own letter-case mapping makes it: A to Z and the
// letters with diacritics it holds (Ą to ą, Ł to ł, Š to š, ...). Characters the code
// page cannot hold are left as they are.
QString LowerWindows1250(QStringView text);
