// The main window as users meet it: start-up, a topic switch, the search, the shape.
// Goals: BM_StartToFirstPaint within 1.5x and BM_ApplyWindowShape within 0.1x of
// BM_EmptyWindowBaseline; BM_TopicSwitchLargest within 2.5x of BM_QtLayoutBaseline;
// BM_SearchMissCold within 1.5x and BM_SearchMissWarm within 0.6x of
// BM_InflateAllBaseline, the cold search's resident memory growth within 1.5x of the
// plain documents it must leave expanded.
#include "window/KodMenu.h"

#include "platform/controls/Application.h"

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QTest>
#include <QTextEdit>

#include <fstream>
#include <memory>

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
        form->Show();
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

qint64 PlainDocumentBytes(const TMenuGL& window)
{
    qint64 total = 0;
    for (int i = 0; i < window.Dane->StoredItems()->Count(); ++i) {
        total += window.Dane->ItemAt(i)->FileSize();
    }
    return total;
}

void BM_EmptyWindowBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.resize(478, 299);
        auto* list = new QListWidget(&window);
        list->setGeometry(62, 122, 100, 169);
        auto* text = new QTextEdit(&window);
        text->setGeometry(180, 79, 284, 172);
        window.show();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_EmptyWindowBaseline)->Unit(benchmark::kMillisecond);

void BM_StartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        benchmark::DoNotOptimize(window->form->Widget()->grab());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_TopicSwitchLargest(benchmark::State& state)
{
    Window window;
    QListWidget* list = window.form->Menu->ListWidget();
    const auto click = [&](int index) {
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    };
    for (auto _ : state) {
        state.PauseTiming();
        click(0);
        state.ResumeTiming();
        click(15);  // "Stałe fizyczne", the largest document
        benchmark::DoNotOptimize(window.form->Scena->Widget()->grab());
    }
}
BENCHMARK(BM_TopicSwitchLargest)->Unit(benchmark::kMillisecond);

void Search(TMenuGL& window)
{
    window.EdSzukaj->SetText(QStringLiteral("nie ma takiego wzoru"));
    window.PkSzukajWzoruClick(window.PkSzukajWzoru);
}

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
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = static_cast<double>(growth) / (1 << 20);
    state.counters["plain_documents_MB"] = static_cast<double>(plain) / (1 << 20);
    state.counters["growth_per_plain"] = plain > 0 ? static_cast<double>(growth) / static_cast<double>(plain) : 0;
}
BENCHMARK(BM_SearchMissCold)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_ApplyWindowShape)->Unit(benchmark::kMillisecond);

}  // namespace
