#pragma once
// BMP files: a 14-byte file header beginning "BM", then a DIB.

#include "Dib.h"

#include <QByteArrayView>
#include <QImage>

#include <optional>

struct BmpFile {
    QImage image;
    qsizetype length = 0;  // the bytes the file really takes, from its headers
};

// Reads the file at the start of the bytes. Its length comes from the bitmap header,
// not from the file header's size field, which image list streams do not fill in.
// Nothing when it does not begin "BM" or its bitmap cannot be read.
std::optional<BmpFile> DecodeBmpFile(QByteArrayView bytes);
// The layout of the bitmap of the file at the start of the bytes, without decoding it.
std::optional<DibLayout> InspectBmpFile(QByteArrayView bytes);
