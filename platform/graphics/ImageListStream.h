#pragma once
// The image list stream: an "IL" header, a colour bitmap holding the images in a grid
// four images wide, and, when the list is masked, a 1-bit mask of the same grid.

#include "Color.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>

#include <cstdint>

struct ImageListData {
    int count = 0;
    int capacity = 0;
    int growBy = 0;
    int width = 0;
    int height = 0;
    std::int32_t background = -1;  // a colour value, -1 for none
    std::uint16_t flags = 0;
    QList<QImage> images;          // ARGB32, transparent where the mask says so
};

// Fails with "Failed to read ImageList data from stream" when the header, either
// bitmap or their sizes do not hold together. Bytes after the last bitmap are ignored.
ImageListData ReadImageListStream(QByteArrayView bytes);
