#pragma once
// Turns the text form of a form stream into its bytes, taking binary values from
// files with their framing:
//
//   document('Fale.rtf')    a stored item's "StoredItem" value: the document packed at
//                           the level its item's Compression names (clDefault if none)
//   bitmap('Tlo.bmp')       a picture's "Data": the "TBitmap" framing around a BMP file
//   imagelist(colour: 'strip.bmp', mask: 'mask.bmp', count: 12, capacity: 14, grow: 4,
//             width: 22, height: 22, background: clFuchsia, flags: $10FF, padding: 22)
//                           an image list's "Bitmap" value
//   file('raw.bin')         the file's bytes as they are
//
// and the identifier "auto" as the value of an item's FileSize, Size or Ratio, or of a
// store's OriginalSize, Size or Ratio: computed from the packed documents. Ratios use
// the decimal comma, as the program's resource has always carried them.

#include "FormTree.h"

#include <QByteArray>
#include <QString>

// Paths are relative to baseDirectory. Fails with a message naming what is wrong.
QByteArray CompileFormText(const QString& text, const QString& baseDirectory);

// The same from a parsed tree, whose calls and "auto" values are resolved in place.
void ResolveFormValues(FormRecord& root, const QString& baseDirectory);
