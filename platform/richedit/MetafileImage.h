#pragma once
// Windows metafiles as RTF documents embed them (\wmetafile): of all the drawing a
// metafile may hold, the viewer needs only the bitmap that one of its DIB records
// carries; formulas and object results are exactly one such bitmap.

#include <QByteArrayView>
#include <QImage>

#include <optional>

// The bitmap of the first StretchDIB, DIBStretchBlt, DIBBitBlt or SetDIBitsToDevice
// record whose DIB decodes; nothing when the metafile is malformed or holds none.
std::optional<QImage> DecodeMetafileBitmap(QByteArrayView metafile);
