// The viewer against Qt's own floor and against zlib, on the program's seventeen topic
// documents (generated ones of the same shape when the content is not at hand).
// Goals: BM_RtfLoadLargest within 1.3x of BM_QtLayoutBaseline (our reading and picture
// decoding add at most 30 % to the layout and paint Qt must do anyway), and
// BM_RtfPlainTextAll within 0.5x of BM_InflateAllBaseline (skipping the pictures of
// all seventeen topics costs at most half of inflating them).
#include "TopicDocuments.h"

#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextEdit>

#include <zlib.h>

#include <memory>

namespace {

// The main window's viewer.
constexpr QSize kViewerSize(284, 172);

constexpr const char16_t* kTopicFiles[] = {
    u"Elektrostatyka", u"Fale", u"Fizyka współczesna", u"Grawitacja", u"Hydrostatyka", u"Optyka",
    u"Pole magnetyczne", u"Prąd przemienny", u"Prąd stały", u"Przedrostki", u"Ruch drgający", u"Ruch obrotowy",
    u"Ruch po okręgu", u"Ruch prostoliniowy", u"Sprężystość", u"Stałe fizyczne", u"Termodynamika",
};

// The topics in store order, read from the content folder, or generated.
std::vector<QByteArray> TopicDocuments()
{
    std::vector<QByteArray> documents;
    for (const char16_t* name : kTopicFiles) {
        QFile file(QStringLiteral(KALVENTO_SOURCE_DIR "/resource/content/documents/") + QString::fromUtf16(name)
                   + QStringLiteral(".rtf"));
        if (!file.open(QIODevice::ReadOnly)) {
            return MakeAllTopicDocuments();
        }
        documents.push_back(file.readAll());
    }
    return documents;
}

struct Documents {
    std::vector<QByteArray> topics = TopicDocuments();
    // "Stałe fizyczne", the largest.
    QByteArray largest = topics[15];
    std::vector<QByteArray> compressed = [this] {
        std::vector<QByteArray> out;
        for (const QByteArray& topic : topics) {
            uLongf size = compressBound(static_cast<uLong>(topic.size()));
            QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(topic.constData()),
                      static_cast<uLong>(topic.size()), Z_BEST_COMPRESSION);
            packed.resize(static_cast<qsizetype>(size));
            out.push_back(packed);
        }
        return out;
    }();
    qsizetype TopicBytes() const
    {
        qsizetype total = 0;
        for (const QByteArray& topic : topics) {
            total += topic.size();
        }
        return total;
    }
};

const Documents& Shared()
{
    static const Documents documents;
    return documents;
}

// Lays the whole document out and paints the first screen, as showing it does.
void LayOutAndPaint(QTextEdit& view)
{
    benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
    view.viewport()->repaint();
}

void BM_RtfLoadLargest(benchmark::State& state)
{
    const QByteArray& document = Shared().largest;
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.View()->resize(kViewerSize);
    viewer.View()->show();
    for (auto _ : state) {
        TMemoryStream stream(document);
        viewer.Lines().LoadFromStream(&stream);
        LayOutAndPaint(*viewer.View());
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_RtfLoadLargest)->Unit(benchmark::kMillisecond);

void BM_QtLayoutBaseline(benchmark::State& state)
{
    const QByteArray& bytes = Shared().largest;
    RtfDocument built;
    ReadRtf(bytes, built, RtfReadOptions{});
    // Qt's floor: the pictures decoded already, as the copies take them.
    LoadAllPictures(built);
    QTextEdit view;
    view.setReadOnly(true);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(kViewerSize);
    view.show();
    std::unique_ptr<QTextDocument> shown;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QTextDocument> copy(built.clone());
        state.ResumeTiming();

        view.setDocument(copy.get());
        shown = std::move(copy);
        LayOutAndPaint(view);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_QtLayoutBaseline)->Unit(benchmark::kMillisecond);

void BM_RtfPlainTextAll(benchmark::State& state)
{
    const Documents& documents = Shared();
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

void BM_InflateAllBaseline(benchmark::State& state)
{
    const Documents& documents = Shared();
    QByteArray out(documents.largest.size() + 1024, Qt::Uninitialized);
    for (auto _ : state) {
        for (const QByteArray& packed : documents.compressed) {
            uLongf size = static_cast<uLongf>(out.size());
            uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.constData()),
                       static_cast<uLong>(packed.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * documents.TopicBytes());
}
BENCHMARK(BM_InflateAllBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
