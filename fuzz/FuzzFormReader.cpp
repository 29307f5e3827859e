// Arbitrary bytes as a form stream, read into a form with components of every kind
// the reader sets: it must load or fail with a message, never anything else.
#include "support/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFormReader(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
