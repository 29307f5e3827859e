// Arbitrary bytes as an image list stream.
#include "platform/core/Exceptions.h"
#include "platform/graphics/ImageList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TImageList list;
    try {
        list.LoadFromStream(bytes);
        QImage target(8, 8, QImage::Format_ARGB32);
        list.Draw(target, 0, 0, 0);
    } catch (const Exception&) {
    }
    return 0;
}
