// The viewer against Qt's own floor and against zlib, on the program's seventeen topic
// documents (generated ones of the same shape when the content is not at hand).
// Goals: BM_RtfLoadLargest within 1.3x of BM_QtLayoutBaseline (reading our RTF and
// decoding its pictures, laying out and painting what is on view, against Qt doing the
// same from its own HTML and PNG pictures, both really painted on the screen, neither
// keeping a picture from one iteration to the next), and BM_RtfPlainTextAll within
// 0.5x of BM_InflateAllBaseline (skipping the pictures of all seventeen topics costs
// at most half of inflating them) and within 3x of BM_MemchrAllBaseline (the reader
// seeks three byte values where memchr seeks one, and builds the text besides).
#include "BenchDocuments.h"
#include "Painting.h"
#include "QtView.h"

#include "platform/richedit/DecodedPictures.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

void BM_RtfLoadLargest(benchmark::State& state)
{
    const QByteArray& document = SharedDocuments().largest;
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.View()->resize(kViewerSize);
    ShowExposed(*viewer.View());
    for (auto _ : state) {
        state.PauseTiming();
        DecodedPictures::Shared().Clear();
        state.ResumeTiming();
        TMemoryStream stream(document);
        viewer.Lines().LoadFromStream(&stream);
        if (!ProcessUntilPainted(*viewer.View()->viewport())) {
            state.SkipWithError("the viewer was not painted");
            break;
        }
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_RtfLoadLargest)->Unit(benchmark::kMillisecond);

// Qt's floor for the same document: its own HTML import of the same text and
// pictures, laid out and painted, each picture decoded when it is first drawn.
void BM_QtLayoutBaseline(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    TimeQtShowing(state, [&] { return ImportHtmlTopic(documents.largestHtml); });
    state.SetBytesProcessed(state.iterations() * documents.largest.size());
}
BENCHMARK(BM_QtLayoutBaseline)->Unit(benchmark::kMillisecond);

void BM_RtfPlainTextAll(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    // As the search's hidden viewer: no objects or pictures, no links, never shown.
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.SetAllowObjects(false);
    viewer.SetAutoURLDetect(false);
    for (auto _ : state) {
        for (const QByteArray& topic : documents.topics) {
            TMemoryStream stream(topic);
            viewer.Lines().LoadFromStream(&stream);
            benchmark::DoNotOptimize(viewer.Text());
        }
    }
    state.SetBytesProcessed(state.iterations() * documents.TopicBytes());
}
BENCHMARK(BM_RtfPlainTextAll)->Unit(benchmark::kMillisecond);

// The least a pass over the seventeen documents' text can cost: memchr over all their
// bytes for a byte none of them holds.
void BM_MemchrAllBaseline(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    for (auto _ : state) {
        for (const QByteArray& topic : documents.topics) {
            benchmark::DoNotOptimize(std::memchr(topic.constData(), '\0', static_cast<std::size_t>(topic.size())));
        }
    }
    state.SetBytesProcessed(state.iterations() * documents.TopicBytes());
}
BENCHMARK(BM_MemchrAllBaseline)->Unit(benchmark::kMillisecond);

// What expanding the seventeen stored documents must cost at least: zlib with its
// checks, each document into a buffer of its own, freshly allocated and kept until
// all are done, as the store keeps them expanded. Giving the pages back is not timed,
// as closing the window is not timed in the searches measured against this.
void BM_InflateAllBaseline(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    for (auto _ : state) {
        std::vector<std::unique_ptr<FreshPages>> expanded;
        expanded.reserve(documents.compressed.size());
        for (std::size_t i = 0; i < documents.compressed.size(); ++i) {
            expanded.push_back(InflateIntoFreshPages(documents.compressed[i], documents.topics[i].size()));
        }
        benchmark::DoNotOptimize(expanded.data());
        state.PauseTiming();
        expanded.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * documents.TopicBytes());
}
BENCHMARK(BM_InflateAllBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
