// Arbitrary bytes as an image list stream.
#include "support/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzImageList(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
