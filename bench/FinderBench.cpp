// The finder's lookups against a scan of the same plain text, and the building of
// its index from the program's own topics.
// Goals: BM_RankedLookup, the median over a table of queries, against BM_ScanBaseline,
// a plain scan of the same text for the same queries (given the text lower-cased,
// it finds and ranks nothing); the slowest query of the table under a millisecond;
// BM_IndexStepLargest, the longest pause the building makes between two events, well
// under the time between two keys. BM_PolishDictionaryLoad and BM_LemmasOfEveryWord
// are what the lemma thread does, off the event loop.
#include "window/FormulaFinder.h"
#include "window/KodMenu.h"
#include "window/PolishLemmas.h"

#include "platform/controls/Application.h"
#include "platform/core/MemoryStream.h"
#include "platform/richedit/DocumentParagraphs.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <chrono>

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
    TopicIndexer& indexer = Window().Finder().Indexer();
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

// What students type: phrases as captions write them, words reordered, inflected,
// without diacritics, with a typo, half typed, and a miss.
const QStringList kQueries = {
    QStringLiteral("sila"), QStringLiteral("prawo ohma"), QStringLiteral("moment bezwładności"),
    QStringLiteral("kinetyczna energia"), QStringLiteral("energii kinetycznej"), QStringLiteral("siły tarcia"),
    QStringLiteral("prawem Ohma"), QStringLiteral("siła grawitacji"), QStringLiteral("ciepło właściwe wody"),
    QStringLiteral("czas połowicznego zaniku"), QStringLiteral("ruch jednostajnie opozniony"),
    QStringLiteral("wartość skuteczna"), QStringLiteral("zderzenie niesprężyste"), QStringLiteral("prawo Wiena"),
    QStringLiteral("grawitacyjengo"), QStringLiteral("zasada zachowania p"), QStringLiteral("nie ma takiego wzoru")};

// Runs each query of the table once per iteration and counts the median of their
// times, so that neither the longest nor the shortest query decides.
template <typename Lookup>
void MedianOfTheTable(benchmark::State& state, Lookup&& lookup)
{
    std::vector<double> seconds(static_cast<std::size_t>(kQueries.size()));
    for (auto _ : state) {
        for (qsizetype q = 0; q < kQueries.size(); ++q) {
            const auto start = std::chrono::steady_clock::now();
            lookup(q);
            seconds[static_cast<std::size_t>(q)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::ranges::nth_element(seconds, seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2));
        state.SetIterationTime(seconds[seconds.size() / 2]);
    }
    state.SetLabel(std::to_string(kQueries.size()) + " queries, " + std::to_string(PlainText().size())
                   + " characters");
}

void BM_ScanBaseline(benchmark::State& state)
{
    // Every occurrence of the query as typed in the text lowered beforehand: the least
    // a search can do.
    const QString lowered = PlainText().toLower();
    QStringList queries;
    for (const QString& query : kQueries) {
        queries << query.toLower();
    }
    MedianOfTheTable(state, [&](qsizetype q) {
        qsizetype found = 0;
        for (qsizetype at = lowered.indexOf(queries[q]); at >= 0; at = lowered.indexOf(queries[q], at + 1)) {
            ++found;
        }
        benchmark::DoNotOptimize(found);
    });
}
BENCHMARK(BM_ScanBaseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RankedLookup(benchmark::State& state)
{
    const HitIndex& index = FullIndex();
    MedianOfTheTable(state, [&](qsizetype q) {
        const RankedHits hits = index.Find(kQueries[q]);
        benchmark::DoNotOptimize(hits.hits.data());
    });
}
BENCHMARK(BM_RankedLookup)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RankedLookupSlowest(benchmark::State& state)
{
    // The query of the table that takes longest, alone: every query stays under a millisecond.
    const HitIndex& index = FullIndex();
    qsizetype slowest = 0;
    double most = 0;
    for (qsizetype q = 0; q < kQueries.size(); ++q) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) {
            benchmark::DoNotOptimize(index.Find(kQueries[q]).hits.data());
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (took > most) {
            most = took;
            slowest = q;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Find(kQueries[slowest]).hits.data());
    }
    state.SetLabel(kQueries[slowest].toStdString());
}
BENCHMARK(BM_RankedLookupSlowest)->Unit(benchmark::kMicrosecond);

void BM_IndexBuild(benchmark::State& state)
{
    // Every topic expanded first, as after the first build, so that only the reading
    // of text is timed.
    FullIndex();
    TDane& store = *Window().Dane;
    for (auto _ : state) {
        HitIndex index;
        for (int i = 0; i < store.StoredItems()->Count(); ++i) {
            index.AddTopic(ReadParagraphs(store.ItemAt(i)->OpenContent()->Bytes()));
        }
        benchmark::DoNotOptimize(index.TopicCount());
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

void BM_PolishDictionaryLoad(benchmark::State& state)
{
    // What the lemma thread takes before its first answer, off the event loop.
    for (auto _ : state) {
        benchmark::DoNotOptimize(PolishLemmas::Load().get());
    }
}
BENCHMARK(BM_PolishDictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LemmasOfEveryWord(benchmark::State& state)
{
    // The lemma thread's answers for every word of every topic.
    std::unique_ptr<PolishLemmas> lemmas = PolishLemmas::Load();
    if (!lemmas) {
        state.SkipWithError("no Polish dictionary");
        return;
    }
    HitIndex index;
    TDane& store = *Window().Dane;
    for (int i = 0; i < store.StoredItems()->Count(); ++i) {
        index.AddTopic(ReadParagraphs(store.ItemAt(i)->OpenContent()->Bytes()));
    }
    const QStringList words = index.TakeWordsWithoutLemmas();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lemmas->LemmasOfAll(words).size());
    }
    state.SetLabel(std::to_string(words.size()) + " words");
}
BENCHMARK(BM_LemmasOfEveryWord)->Unit(benchmark::kMillisecond);

}  // namespace
