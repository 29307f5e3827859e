#pragma once
// Documents shaped like the program's own: RTF text around hex picture data that is
// mostly white, which is what makes them compress to a few percent.

#include <QByteArray>

#include <cstddef>

QByteArray MakeRtfLikeDocument(std::size_t approximateSize);

