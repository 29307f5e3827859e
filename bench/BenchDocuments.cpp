/*
 * Builds the benchmarks' shared documents. TopicDocuments reads each topic's RTF from the source
 * tree, or falls back to generated documents. Compressed packs each one with zlib, and the
 * constructor picks the largest by its fixed store index. SharedDocuments keeps one instance for
 * the process. InflateIntoFreshPages expands a stored document into its own FreshPages buffer.
 */
#include "BenchDocuments.h"

#include "TopicDocuments.h"

#include <QFile>

#include <stdexcept>

namespace {

constexpr const char16_t* kTopicFiles[] = {
    u"Elektrostatyka", u"Fale", u"Fizyka współczesna", u"Grawitacja", u"Hydrostatyka", u"Optyka",
    u"Pole magnetyczne", u"Prąd przemienny", u"Prąd stały", u"Przedrostki", u"Ruch drgający", u"Ruch obrotowy",
    u"Ruch po okręgu", u"Ruch prostoliniowy", u"Sprężystość", u"Stałe fizyczne", u"Termodynamika",
};
// Index into kTopicFiles, the sixteenth name. The fallback set must also hold at least sixteen
// documents, or the constructor indexes past the end.
constexpr int kLargest = 15;

std::vector<QByteArray> TopicDocuments()
{
    std::vector<QByteArray> documents;
    for (const char16_t* name : kTopicFiles) {
        QFile file(QStringLiteral(KALVENTO_SOURCE_DIR "/resource/content/documents/") + QString::fromUtf16(name)
                   + QStringLiteral(".rtf"));
        if (!file.open(QIODevice::ReadOnly)) {
            // One missing file discards the files already read and returns the generated set, so
            // real and generated documents are never mixed.
            return MakeAllTopicDocuments();
        }
        documents.push_back(file.readAll());
    }
    return documents;
}

QByteArray Compressed(const QByteArray& document)
{
    // compressBound is zlib's worst-case output size, so compress2 has room. The buffer is then
    // cut to the size it reports.
    uLongf size = compressBound(static_cast<uLong>(document.size()));
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(document.constData()),
              static_cast<uLong>(document.size()), Z_BEST_COMPRESSION);
    packed.resize(static_cast<qsizetype>(size));
    return packed;
}

}  // namespace

BenchDocuments::BenchDocuments() : topics(TopicDocuments())
{
    for (const QByteArray& topic : topics) {
        compressed.push_back(Compressed(topic));
    }
    largest = topics[kLargest];
    largestCompressed = compressed[kLargest];
    // The HTML export and its decoded pictures are made once here, so the benchmarks that use them
    // do not pay for them.
    largestHtml = ExportHtmlTopic(largest);
    largestHtmlDecoded = DecodePictures(largestHtml);
}

qsizetype BenchDocuments::TopicBytes() const
{
    qsizetype total = 0;
    for (const QByteArray& topic : topics) {
        total += topic.size();
    }
    return total;
}

const BenchDocuments& SharedDocuments()
{
    // Built on the first call and shared afterwards. C++ makes the initialisation of a
    // function-local static run once, even with concurrent callers.
    static const BenchDocuments documents;
    return documents;
}

std::unique_ptr<FreshPages> InflateIntoFreshPages(const QByteArray& compressed, qsizetype expandedSize)
{
    // The output is exactly expandedSize bytes. A document that expands to more makes uncompress
    // fail, which throws.
    auto out = std::make_unique<FreshPages>(static_cast<std::size_t>(expandedSize));
    uLongf size = static_cast<uLongf>(out->Size());
    if (uncompress(out->Data(), &size, reinterpret_cast<const Bytef*>(compressed.constData()),
                   static_cast<uLong>(compressed.size()))
        != Z_OK) {
        throw std::runtime_error("zlib refused a document");
    }
    return out;
}
