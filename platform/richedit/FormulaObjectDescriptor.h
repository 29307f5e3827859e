#pragma once
// The object descriptor LibreOffice pairs with an embedded formula on the clipboard.
// Writer makes an editable equation from a paste only when both its embed source (a
// formula package) and this descriptor are offered; the descriptor names the object's
// class (Math) and the size it is shown at.

#include <QByteArray>
#include <QSize>
#include <QString>

// Both sizes in 1/100 mm, as LibreOffice measures objects.
QString FormulaObjectDescriptorMimeType(QSize hundredthsOfMillimetre);
QByteArray FormulaObjectDescriptor(QSize hundredthsOfMillimetre);

// A picture's size in 1/96 inch, rounded to 1/100 mm.
QSize HundredthsOfMillimetre(QSizeF devicePixels);
