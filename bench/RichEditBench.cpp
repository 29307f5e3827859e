// The viewer against Qt's own floor and against zlib, on the program's seventeen topic
// documents (generated ones of the same shape when the content is not at hand).
// Goals: BM_RtfLoadLargest within 1.3x of BM_QtLayoutBaseline (reading our RTF and
// its pictures, laying out and painting what is on view, against Qt doing the same
// from its own HTML and PNG pictures, both really painted on the screen), and
// BM_RtfPlainTextAll within 0.5x of BM_InflateAllBaseline (skipping the pictures of
// all seventeen topics costs at most half of inflating them).
#include "HtmlTopic.h"
#include "Painting.h"
#include "TopicDocuments.h"

#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextEdit>

#include <zlib.h>

#include <sys/mman.h>

#include <memory>
#include <new>
#include <vector>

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
    HtmlTopic largestHtml = ExportHtmlTopic(largest);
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

// Qt's side of the viewer's benchmarks: a QTextEdit set up as our viewer is.
class QtView {
public:
    QtView()
    {
        view_.setReadOnly(true);
        view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_.resize(kViewerSize);
        ShowExposed(view_);
    }

    void Show(std::unique_ptr<QTextDocument> document)
    {
        document->setParent(&view_);
        view_.setDocument(document.get());
        shown_ = std::move(document);
    }

    QWidget& Viewport() { return *view_.viewport(); }

private:
    QTextEdit view_;
    std::unique_ptr<QTextDocument> shown_;
};

void BM_RtfLoadLargest(benchmark::State& state)
{
    const QByteArray& document = Shared().largest;
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.View()->resize(kViewerSize);
    ShowExposed(*viewer.View());
    for (auto _ : state) {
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
    const Documents& documents = Shared();
    QtView view;
    for (auto _ : state) {
        view.Show(ImportHtmlTopic(documents.largestHtml));
        if (!ProcessUntilPainted(view.Viewport())) {
            state.SkipWithError("the view was not painted");
            break;
        }
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * documents.largest.size());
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

// Pages of memory the process has never touched: the allocator would otherwise hand
// the previous iteration's buffers back, warm, while the store expands into new ones.
class FreshPages {
public:
    explicit FreshPages(std::size_t size)
        : size_(size), data_(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        if (data_ == MAP_FAILED) {
            throw std::bad_alloc();
        }
    }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
    ~FreshPages() { munmap(data_, size_); }
    Bytef* Data() const { return static_cast<Bytef*>(data_); }
    std::size_t Size() const { return size_; }

private:
    std::size_t size_;
    void* data_;
};

// What expanding the seventeen stored documents must cost at least: zlib with its
// checks, each document into a buffer of its own, freshly allocated and kept until
// all are done, as the store keeps them expanded. Giving the pages back is not timed,
// as closing the window is not timed in the searches measured against this.
void BM_InflateAllBaseline(benchmark::State& state)
{
    const Documents& documents = Shared();
    for (auto _ : state) {
        std::vector<std::unique_ptr<FreshPages>> expanded;
        expanded.reserve(documents.compressed.size());
        for (std::size_t i = 0; i < documents.compressed.size(); ++i) {
            const QByteArray& packed = documents.compressed[i];
            const auto& out = expanded.emplace_back(
                std::make_unique<FreshPages>(static_cast<std::size_t>(documents.topics[i].size())));
            uLongf size = static_cast<uLongf>(out->Size());
            if (uncompress(out->Data(), &size, reinterpret_cast<const Bytef*>(packed.constData()),
                           static_cast<uLong>(packed.size()))
                != Z_OK) {
                state.SkipWithError("zlib refused a document");
            }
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
