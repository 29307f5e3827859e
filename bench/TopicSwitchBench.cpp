// From a click on the largest topic to its document painted on the screen, twice:
// the first visit, when its document is expanded and its pictures decoded, and a
// revisit, when both are kept. Each against a plain Qt program doing the same work.
// Goals: BM_TopicFirstVisitLargest within 1.3x of BM_TopicFirstVisitBaseline (zlib
// expanding the same stored bytes into fresh pages, then Qt's HTML import of the
// topic, its PNG pictures decoded as drawn, laid out and painted);
// BM_TopicRevisitLargest within 1.0x of BM_TopicRevisitBaseline (Qt's import again,
// its pictures kept decoded, laid out and painted); BM_TopicRevisitLargestZoomed (the
// revisit at 200 %, where the formulas are drawn from their outlines) within 1.5x of
// BM_TopicRevisitLargest.
#include "BenchDocuments.h"
#include "BenchWindow.h"
#include "Painting.h"
#include "QtView.h"

#include "platform/richedit/DecodedPictures.h"
#include "platform/richedit/RichTextView.h"

#include <benchmark/benchmark.h>

#include <QListWidget>

#include <cstdlib>
#include <memory>

namespace {

// A fresh window for each, so fewer than usual: enough to see through the noise.
int FreshWindowIterations()
{
    return std::getenv("KALVENTO_BENCH_QUICK") != nullptr ? 2 : 20;
}

// A user's first click on the topic: a window just started, whose store has expanded
// only the first topic, and no picture decoded before.
void BM_TopicFirstVisitLargest(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>();
        DecodedPictures::Shared().Clear();
        Settle();
        state.ResumeTiming();
        Click(window->List(), kLargestTopic);
        if (!ProcessUntilPainted(window->Viewer())) {
            state.SkipWithError("the viewer was not painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        Settle();
        GiveBackFreedMemory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TopicFirstVisitLargest)->Unit(benchmark::kMillisecond)->Iterations(FreshWindowIterations());

void BM_TopicFirstVisitBaseline(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    QtView view;
    std::unique_ptr<FreshPages> expanded;
    for (auto _ : state) {
        expanded = InflateIntoFreshPages(documents.largestCompressed, documents.largest.size());
        view.Show(ImportHtmlTopic(documents.largestHtml));
        if (!ProcessUntilPainted(view.Viewport())) {
            state.SkipWithError("the view was not painted");
            break;
        }
        state.PauseTiming();
        expanded.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TopicFirstVisitBaseline)->Unit(benchmark::kMillisecond);

// The topic picked again after another one, at that zoom: its document expanded and its
// pictures decoded (or, enlarged, drawn from their outlines) on the earlier visit.
void RevisitLargest(benchmark::State& state, double zoom)
{
    BenchWindow window;
    RichTextView& view = *window.form->Scena->View();
    view.SetZoom(zoom);
    Click(window.List(), kLargestTopic);
    ProcessUntilPainted(window.Viewer());
    for (auto _ : state) {
        state.PauseTiming();
        Click(window.List(), 0);
        ProcessUntilPainted(window.Viewer());
        Settle();
        state.ResumeTiming();
        Click(window.List(), kLargestTopic);
        if (!ProcessUntilPainted(window.Viewer()) || view.Zoom() != zoom) {
            state.SkipWithError("the viewer was not painted at its zoom");
            break;
        }
    }
}

void BM_TopicRevisitLargest(benchmark::State& state)
{
    RevisitLargest(state, 1.0);
}
BENCHMARK(BM_TopicRevisitLargest)->Unit(benchmark::kMillisecond);

void BM_TopicRevisitLargestZoomed(benchmark::State& state)
{
    RevisitLargest(state, 2.0);
}
BENCHMARK(BM_TopicRevisitLargestZoomed)->Unit(benchmark::kMillisecond);

void BM_TopicRevisitBaseline(benchmark::State& state)
{
    const BenchDocuments& documents = SharedDocuments();
    TimeQtShowing(state, [&] { return ImportHtmlTopic(documents.largestHtml, documents.largestHtmlDecoded); });
}
BENCHMARK(BM_TopicRevisitBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
