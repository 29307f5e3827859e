// Arbitrary bytes as a picture's "Data" value and as a bare BMP file.
#include "platform/graphics/BmpFile.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Picture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DecodeBmpFile(bytes);
    TPicture picture;
    try {
        picture.LoadFromData(bytes);
    } catch (const Exception&) {
    }
    return 0;
}
