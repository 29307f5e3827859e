// The finder's lookups against a scan of the same plain text, and the building of
// its index from the program's own topics.
// Goals: each BM_HitLookup within 1.5x of BM_ScanBaseline for the same query (the
// scan is given the text already lower-cased, so it does less than the lookup, which
// also folds diacritics and places every hit), and under a millisecond;
// BM_IndexStepLargest, the longest pause the building makes between two events, well
// under the time between two keys.
#include "window/FormulaFinder.h"
#include "window/KodMenu.h"

#include "platform/controls/Application.h"
#include "platform/core/MemoryStream.h"
#include "platform/richedit/DocumentParagraphs.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// The program's window, made once: its store holds the real topics in store order.
TMenuGL& Window()
{
    static TMenuGL* form = [] {
        if (Application() == nullptr) {
            new TApplication();
        }
        TMenuGL* made = nullptr;
        Application()->CreateForm(made);
        return made;
    }();
    return *form;
}

const HitIndex& FullIndex()
{
    TopicIndexer& indexer = Window().Finder->Indexer();
    indexer.Finish();
    return indexer.Index();
}

// Every paragraph of every topic, one per line, as the index holds them.
const QString& PlainText()
{
    static const QString text = [] {
        const HitIndex& index = FullIndex();
        QString all;
        for (int t = 0; t < index.TopicCount(); ++t) {
            for (int p = 0; p < index.ParagraphCount(t); ++p) {
                all += index.ParagraphText(t, p);
                all += u'\n';
            }
        }
        return all;
    }();
    return text;
}

const QStringList kQueries = {QStringLiteral("sila"), QStringLiteral("prawo ohma"),
                              QStringLiteral("moment bezwładności"), QStringLiteral("nie ma takiego wzoru")};

void BM_ScanBaseline(benchmark::State& state)
{
    const QString lowered = PlainText().toLower();
    const QString query = kQueries.at(state.range(0)).toLower();
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (qsizetype at = lowered.indexOf(query); at >= 0; at = lowered.indexOf(query, at + 1)) {
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(kQueries.at(state.range(0)).toStdString() + ", " + std::to_string(found) + " hits");
    state.SetBytesProcessed(state.iterations() * lowered.size() * 2);
}
BENCHMARK(BM_ScanBaseline)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_HitLookup(benchmark::State& state)
{
    const HitIndex& index = FullIndex();
    const QString query = kQueries.at(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<Hit> hits = index.Find(query);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetLabel(query.toStdString() + ", " + std::to_string(found) + " hits");
    state.SetBytesProcessed(state.iterations() * PlainText().size() * 2);
}
BENCHMARK(BM_HitLookup)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_IndexBuild(benchmark::State& state)
{
    // Every topic expanded first, as after the first build, so that only the reading
    // of text is timed.
    FullIndex();
    for (auto _ : state) {
        TopicIndexer indexer(*Window().Dane);
        indexer.Finish();
        benchmark::DoNotOptimize(indexer.Index().TopicCount());
    }
    state.SetLabel(std::to_string(PlainText().size()) + " characters in 17 topics");
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

void BM_IndexStepLargest(benchmark::State& state)
{
    // The longest pause the building can make between two events: the largest topic.
    FullIndex();
    TDane& store = *Window().Dane;
    int largest = 0;
    for (int i = 1; i < store.StoredItems()->Count(); ++i) {
        if (store.ItemAt(i)->FileSize() > store.ItemAt(largest)->FileSize()) {
            largest = i;
        }
    }
    const QByteArray bytes = store.ItemAt(largest)->OpenContent()->Bytes();
    for (auto _ : state) {
        HitIndex index;
        index.AddTopic(ReadParagraphs(bytes));
        benchmark::DoNotOptimize(index.TopicCount());
    }
    state.SetLabel(store.ItemAt(largest)->Name().toStdString() + ", " + std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_IndexStepLargest)->Unit(benchmark::kMillisecond);

}  // namespace
