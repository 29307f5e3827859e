// Arbitrary bytes as a picture's "Data" value and as a bare BMP file.
#include "support/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPicture(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
