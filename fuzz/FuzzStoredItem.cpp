// Arbitrary bytes as a "StoredItem" value under every compression level, then opened
// and unpacked: any outcome but a clean error or the document is a bug.
#include "store/Dane.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (TCompressionLevel level : {clNone, clFastest, clDefault, clMax}) {
        TDane store;
        store.BeginLoading();
        TDaneItem* item = store.StoredItems()->Add();
        item->SetCompression(level);
        TMemoryStream value(bytes);
        try {
            item->ReadStoredItem(value);
        } catch (const Exception&) {
            continue;
        }
        store.Loaded();
        try {
            TMemoryStream* content = item->OpenContent();
            TMemoryStream copy;
            item->UnpackTo(&copy);
            if (copy.Bytes() != content->Bytes()) {
                __builtin_trap();
            }
        } catch (const Exception&) {
        }
    }
    return 0;
}
