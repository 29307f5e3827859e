// First expansion of a stored document against zlib alone on the same bytes.
// Goal: BM_OpenContent within 1.10x of BM_ZlibInflateBaseline.
#include "DocumentFixtures.h"

#include "store/Dane.h"
#include "support/ZlibFixtures.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <memory>

namespace {

struct Fixture {
    QByteArray document = MakeRtfLikeDocument(1 << 20);
    // The document framed and compressed at the highest level, as items store it.
    QByteArray stored = ZlibOf(Framed(static_cast<qint32>(document.size()), document));
    // The form stream's "StoredItem" value: the stored bytes framed in turn.
    QByteArray value = Framed(static_cast<qint32>(stored.size()), stored);
};

const Fixture& Shared()
{
    static const Fixture fixture;
    return fixture;
}

void BM_OpenContent(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    std::unique_ptr<TDane> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = std::make_unique<TDane>();
        store->BeginLoading();
        TDaneItem* item = store->StoredItems()->Add();
        item->SetCompression(clMax);
        TMemoryStream value(fixture.value);
        item->ReadStoredItem(value);
        store->Loaded();
        state.ResumeTiming();

        benchmark::DoNotOptimize(item->OpenContent());
    }
    state.SetBytesProcessed(state.iterations() * fixture.document.size());
}
BENCHMARK(BM_OpenContent)->Unit(benchmark::kMicrosecond);

// zlib alone with the checks the store makes (header and Adler-32), into a buffer of
// the right size allocated for it, as the expanded item's is.
void BM_ZlibInflateBaseline(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        QByteArray out(fixture.document.size() + 4, Qt::Uninitialized);
        uLongf size = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(fixture.stored.constData()),
                       static_cast<uLong>(fixture.stored.size()))
            != Z_OK) {
            state.SkipWithError("zlib refused the document");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture.document.size());
}
BENCHMARK(BM_ZlibInflateBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
