#pragma once
// The program's seventeen topic documents as the benchmarks share them: read from the
// content folder in store order (generated ones of the same shape when the content is
// not at hand), compressed as the store keeps them, and the largest as Qt's own HTML.

#include "FreshPages.h"
#include "HtmlTopic.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <vector>

struct BenchDocuments {
    BenchDocuments();

    std::vector<QByteArray> topics;
    std::vector<QByteArray> compressed;  // zlib at the highest level, as items store them
    QByteArray largest;                  // "Stałe fizyczne"
    QByteArray largestCompressed;
    HtmlTopic largestHtml;
    QHash<QString, QImage> largestHtmlDecoded;  // its pictures decoded once

    qsizetype TopicBytes() const;
};

const BenchDocuments& SharedDocuments();

// zlib's expansion of one stored document into pages of its own, with its checks.
std::unique_ptr<FreshPages> InflateIntoFreshPages(const QByteArray& compressed, qsizetype expandedSize);
