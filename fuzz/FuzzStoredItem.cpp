// Arbitrary bytes as a "StoredItem" value under every compression level, then opened
// and unpacked: any outcome but a clean error or the document is a bug.
#include "support/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzStoredItem(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
