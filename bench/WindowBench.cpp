// The main window as users meet it, shown on the screen: a topic switch, the search,
// the shape and the memory the documents take. Start-up is measured on the whole
// process, from outside (run_bench.py), against a plain Qt program.
// Goals: BM_TopicSwitchLargest within 1.5x of BM_QtLayoutBaseline, and
// BM_TopicSwitchLargestZoomed (formulas from their outlines) within 1.5x of it; BM_SearchMissCold
// within 1.3x of BM_InflateAllBaseline; BM_ApplyWindowShape within 3x of
// BM_BackgroundCopyBaseline; BM_MemoryAllTopicsAndSearch's growth within 1.1x of the
// plain documents.
#include "Painting.h"

#include "window/KodMenu.h"

#include "platform/controls/Application.h"

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

TApplication& Controls()
{
    // The window's handlers run under the application object; the benchmarks share one.
    static TApplication* application = Application() != nullptr ? Application() : new TApplication();
    return *application;
}

// A shown main window, destroyed as the program destroys it.
struct Window {
    TMenuGL* form = nullptr;
    Window()
    {
        Controls().CreateForm(form);
        ShowExposed(*form->Widget());
    }
    ~Window() { form->Destroy(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

qint64 ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// The most the process has held resident so far (VmHWM).
qint64 PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            qint64 kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

qint64 PlainDocumentBytes(const TMenuGL& window)
{
    qint64 total = 0;
    for (int i = 0; i < window.Dane->StoredItems()->Count(); ++i) {
        total += window.Dane->ItemAt(i)->FileSize();
    }
    return total;
}

void Click(QListWidget& list, int index)
{
    list.scrollToItem(list.item(index));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
}

// From the click on a topic to its document painted on the screen.
void BM_TopicSwitchLargest(benchmark::State& state)
{
    Window window;
    QListWidget& list = *window.form->Menu->ListWidget();
    QWidget& viewer = *window.form->Scena->View()->viewport();
    for (auto _ : state) {
        state.PauseTiming();
        Click(list, 0);
        ProcessUntilPainted(viewer);
        Settle();
        state.ResumeTiming();
        Click(list, 15);  // "Stałe fizyczne", the largest document
        if (!ProcessUntilPainted(viewer)) {
            state.SkipWithError("the viewer was not painted");
            break;
        }
    }
}
BENCHMARK(BM_TopicSwitchLargest)->Unit(benchmark::kMillisecond);

// The same at 200 %, where the formulas are drawn from their outlines.
void BM_TopicSwitchLargestZoomed(benchmark::State& state)
{
    Window window;
    QListWidget& list = *window.form->Menu->ListWidget();
    RichTextView& view = *window.form->Scena->View();
    view.SetZoom(2.0);
    for (auto _ : state) {
        state.PauseTiming();
        Click(list, 0);
        ProcessUntilPainted(*view.viewport());
        Settle();
        state.ResumeTiming();
        Click(list, 15);
        if (!ProcessUntilPainted(*view.viewport()) || view.Zoom() != 2.0) {
            state.SkipWithError("the zoomed viewer was not painted");
            break;
        }
    }
}
BENCHMARK(BM_TopicSwitchLargestZoomed)->Unit(benchmark::kMillisecond);

void Search(TMenuGL& window)
{
    window.EdSzukaj->SetText(QStringLiteral("nie ma takiego wzoru"));
    window.PkSzukajWzoruClick(window.PkSzukajWzoru);
}

// A search that finds nothing in a window just started: every document expanded for
// the first time. The window has been shown and painted before the clock starts.
void BM_SearchMissCold(benchmark::State& state)
{
    qint64 growth = 0;
    qint64 plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        plain = PlainDocumentBytes(*window->form);
        const qint64 before = ResidentBytes();
        state.ResumeTiming();
        Search(*window->form);
        state.PauseTiming();
        growth = ResidentBytes() - before;
        window.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = static_cast<double>(growth) / (1 << 20);
    state.counters["plain_documents_MB"] = static_cast<double>(plain) / (1 << 20);
    state.counters["growth_per_plain"] = plain > 0 ? static_cast<double>(growth) / static_cast<double>(plain) : 0;
}
// Twenty new windows: enough to see through the noise, too many for a smoke run.
BENCHMARK(BM_SearchMissCold)->Unit(benchmark::kMillisecond)->Iterations(std::getenv("KALVENTO_BENCH_QUICK") ? 2 : 20);

void BM_SearchMissWarm(benchmark::State& state)
{
    Window window;
    Search(*window.form);
    for (auto _ : state) {
        Search(*window.form);
    }
}
BENCHMARK(BM_SearchMissWarm)->Unit(benchmark::kMillisecond);

void BM_ApplyWindowShape(benchmark::State& state)
{
    Window window;
    for (auto _ : state) {
        window.form->ApplyWindowShape(window.form->Tlo);
    }
}
BENCHMARK(BM_ApplyWindowShape)->Unit(benchmark::kMicrosecond);

// The least a shape can cost: reading every pixel of the background once, here by
// copying its bytes.
void BM_BackgroundCopyBaseline(benchmark::State& state)
{
    Window window;
    const QImage& background = window.form->Tlo->Picture()->Bitmap()->Image();
    const auto bytes = static_cast<std::size_t>(background.sizeInBytes());
    std::unique_ptr<uchar[]> copy(new uchar[bytes]);
    for (auto _ : state) {
        std::memcpy(copy.get(), background.constBits(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackgroundCopyBaseline)->Unit(benchmark::kMicrosecond);

// The resident memory a session adds: every topic shown in turn, then a search that
// finds nothing, against the plain documents it must leave expanded. Meant to run
// alone in a fresh process (run_bench.py does), where nothing else has grown the heap.
void BM_MemoryAllTopicsAndSearch(benchmark::State& state)
{
    qint64 growth = 0;
    qint64 plain = 0;
    for (auto _ : state) {
        Window window;
        QListWidget& list = *window.form->Menu->ListWidget();
        QWidget& viewer = *window.form->Scena->View()->viewport();
        const qint64 start = ResidentBytes();
        for (int i = 1; i < list.count(); ++i) {
            Click(list, i);
            ProcessUntilPainted(viewer);
        }
        Search(*window.form);
        Settle();
        growth = PeakResidentBytes() - start;
        plain = PlainDocumentBytes(*window.form);
    }
    state.counters["growth_MB"] = static_cast<double>(growth) / (1 << 20);
    state.counters["plain_documents_MB"] = static_cast<double>(plain) / (1 << 20);
    state.counters["growth_per_plain"] = plain > 0 ? static_cast<double>(growth) / static_cast<double>(plain) : 0;
}
BENCHMARK(BM_MemoryAllTopicsAndSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
