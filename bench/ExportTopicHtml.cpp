// Writes a topic document as Qt's own rich text carries it (HTML and PNG pictures), for
// the plain Qt program that start-up is measured against:
//   kalvento-export-topic-html TOPIC.rtf OUT
#include "HtmlTopic.h"

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kalvento-export-topic-html TOPIC.rtf OUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "kalvento-export-topic-html: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const HtmlTopic topic = ExportHtmlTopic(in.readAll());
    QDataStream stream(&out);
    stream << topic.html << topic.pictures;
    return stream.status() == QDataStream::Ok ? 0 : 1;
}
