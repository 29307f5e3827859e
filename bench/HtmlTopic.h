#pragma once
// A topic as Qt's own rich text would carry it: the HTML that Qt writes for the
// document our reader builds, and each picture as a PNG file. Qt's side of the
// viewer's benchmarks imports it with setHtml and decodes the pictures as it does for
// any HTML, when they are first drawn.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

class QTextDocument;
class QObject;

struct HtmlTopic {
    QString html;
    QHash<QString, QByteArray> pictures;  // by the name the HTML gives them
};

HtmlTopic ExportHtmlTopic(const QByteArray& rtf);

// Qt's import: a new document built from the HTML, its pictures left encoded.
std::unique_ptr<QTextDocument> ImportHtmlTopic(const HtmlTopic& topic);

// The topic's pictures decoded, as a program that keeps them would hold them.
QHash<QString, QImage> DecodePictures(const HtmlTopic& topic);

// Qt's import of a topic seen before: the HTML again, its pictures already decoded.
std::unique_ptr<QTextDocument> ImportHtmlTopic(const HtmlTopic& topic, const QHash<QString, QImage>& decoded);
