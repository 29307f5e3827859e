// The main window as users meet it, shown on the screen: the search, the shape and
// the memory the documents take. Topic switches are in TopicSwitchBench.cpp; start-up
// is measured on the whole process, from outside (run_bench.py), against a plain Qt
// program.
// Goals: BM_SearchMissCold within 1.15x of BM_InflateAllBaseline (both expand all
// seventeen documents into fresh pages); BM_ApplyWindowShape within 1.0x of
// BM_QtWindowShapeBaseline (a region that differs each time, reaching the X server);
// BM_MemoryAllTopicsAndSearch's growth within 1.05x of the plain documents.
#include "BenchWindow.h"
#include "Painting.h"

#include "platform/richedit/DecodedPictures.h"

#include <benchmark/benchmark.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QListWidget>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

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

// The window as it stands before its first topic is shown: the first document packed
// again and no longer on view, no picture decoded, and the memory they took given back.
void ForgetFirstTopic(TMenuGL& window)
{
    window.Scena->Lines().Clear();
    window.Dane->ItemAt(0)->SetCompression(clMax);
    DecodedPictures::Shared().Clear();
    Settle();
    GiveBackFreedMemory();
}

void Search(TMenuGL& window)
{
    window.EdSzukaj->SetText(QStringLiteral("nie ma takiego wzoru"));
    window.PkSzukajWzoruClick(window.PkSzukajWzoru);
}

// A search that finds nothing in a window just started, every document expanded for
// the first time into fresh memory, the first topic's too. The window has been shown
// and painted before the clock starts.
void BM_SearchMissCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>();
        ForgetFirstTopic(*window->form);
        state.ResumeTiming();
        Search(*window->form);
        state.PauseTiming();
        window.reset();
        Settle();
        GiveBackFreedMemory();
        state.ResumeTiming();
    }
}
// Twenty new windows: enough to see through the noise, too many for a smoke run.
BENCHMARK(BM_SearchMissCold)->Unit(benchmark::kMillisecond)->Iterations(std::getenv("KALVENTO_BENCH_QUICK") ? 2 : 20);

void BM_SearchMissWarm(benchmark::State& state)
{
    BenchWindow window;
    Search(*window.form);
    for (auto _ : state) {
        Search(*window.form);
    }
}
BENCHMARK(BM_SearchMissWarm)->Unit(benchmark::kMillisecond);

// Waits until the X server has dealt with every request sent so far.
void SyncWithXServer()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The background with one pixel of its edge turned to the see-through colour or
// back: a shape that differs from the one before, so that every iteration reaches
// the X server.
QImage WithEdgePixelCut(const QImage& background)
{
    QImage cut = background.copy();
    const int x = cut.width() / 2;
    const int y = cut.height() - 1;
    cut.setPixel(x, y, cut.pixelIndex(x, y) == cut.pixelIndex(0, 0) ? cut.pixelIndex(x, y - 1) : cut.pixelIndex(0, 0));
    return cut;
}

void BM_ApplyWindowShape(benchmark::State& state)
{
    BenchWindow window;
    TImage& background = *window.form->Tlo;
    const QImage shapes[2] = {WithEdgePixelCut(background.Picture()->Bitmap()->Image()),
                              background.Picture()->Bitmap()->Image()};
    TImage other;
    other.SetBounds(background.Left(), background.Top(), background.Width(), background.Height());
    other.Picture()->SetBitmap(shapes[0]);
    TImage* const pictures[2] = {&other, &background};
    for (auto _ : state) {
        window.form->ApplyWindowShape(pictures[state.iterations() % 2]);
        SyncWithXServer();
    }
}
BENCHMARK(BM_ApplyWindowShape)->Unit(benchmark::kMicrosecond);

// Qt's own way to cut a window to a picture: a mask of every pixel that is not the
// see-through colour, made a region and set on the window.
void BM_QtWindowShapeBaseline(benchmark::State& state)
{
    BenchWindow window;
    const QImage background = window.form->Tlo->Picture()->Bitmap()->Image();
    const QImage shapes[2] = {WithEdgePixelCut(background), background};
    QWidget plain(nullptr, Qt::FramelessWindowHint);
    plain.resize(background.size());
    ShowExposed(plain);
    for (auto _ : state) {
        const QImage& shape = shapes[state.iterations() % 2];
        // A mask image's set bits become a bitmap's see-through pixels.
        const QImage mask = shape.createMaskFromColor(shape.pixel(0, 0), Qt::MaskInColor);
        plain.setMask(QRegion(QBitmap::fromImage(mask)));
        SyncWithXServer();
    }
}
BENCHMARK(BM_QtWindowShapeBaseline)->Unit(benchmark::kMicrosecond);

// The resident memory a session adds: every topic shown in turn, then a search that
// finds nothing, against the plain documents it must leave expanded. Sampled from
// before any topic is shown; meant to run alone in a fresh process (run_bench.py
// does), where nothing else has grown the heap.
void BM_MemoryAllTopicsAndSearch(benchmark::State& state)
{
    qint64 growth = 0;
    qint64 plain = 0;
    for (auto _ : state) {
        BenchWindow window;
        QListWidget& list = window.List();
        ForgetFirstTopic(*window.form);
        const qint64 start = ResidentBytes();
        // The first topic last: it is the list's selection already.
        for (int i = 1; i <= list.count(); ++i) {
            Click(list, i % list.count());
            ProcessUntilPainted(window.Viewer());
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
