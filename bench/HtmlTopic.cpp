/*
 * Turns an RTF topic into Qt's HTML plus one PNG per picture, and builds QTextDocuments back from
 * that pair. ExportHtmlTopic reads the RTF with the project's reader and walks every fragment of
 * every block; each picture fragment's image resource is encoded under the name the HTML uses.
 * Each ImportHtmlTopic overload installs a resource provider that answers by name, with either the
 * PNG bytes or an already decoded QImage, and only then calls setHtml. Both providers capture the
 * topic or the decoded hash by reference, so that object must outlive the returned document.
 */
#include "HtmlTopic.h"

#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RtfDocument.h"
#include "platform/richedit/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QUrl>

namespace {

// Encodes the image into an in-memory buffer rather than a file.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

HtmlTopic ExportHtmlTopic(const QByteArray& rtf)
{
    RtfDocument document;
    ReadRtf(rtf, document, RtfReadOptions{});
    HtmlTopic topic;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (IsPicture(format)) {
                const QString name = format.toImageFormat().name();
                const QVariant image = document.resource(QTextDocument::ImageResource, QUrl(name));
                // A picture used twice under one name keeps a single entry, since insert replaces
                // the value for an existing key.
                topic.pictures.insert(name, Png(image.value<QImage>()));
            }
        }
    }
    topic.html = document.toHtml();
    return topic;
}

std::unique_ptr<QTextDocument> ImportHtmlTopic(const HtmlTopic& topic)
{
    auto document = std::make_unique<QTextDocument>();
    // Handing back the encoded bytes leaves decoding to Qt, when it first draws the picture.
    document->setResourceProvider([&topic](const QUrl& name) -> QVariant {
        const auto picture = topic.pictures.find(name.toString());
        return picture != topic.pictures.end() ? QVariant(*picture) : QVariant();
    });
    document->setHtml(topic.html);
    return document;
}

QHash<QString, QImage> DecodePictures(const HtmlTopic& topic)
{
    QHash<QString, QImage> decoded;
    for (auto picture = topic.pictures.cbegin(); picture != topic.pictures.cend(); ++picture) {
        // fromData is given no format, so Qt detects it from the bytes.
        decoded.insert(picture.key(), QImage::fromData(picture.value()));
    }
    return decoded;
}

std::unique_ptr<QTextDocument> ImportHtmlTopic(const HtmlTopic& topic, const QHash<QString, QImage>& decoded)
{
    auto document = std::make_unique<QTextDocument>();
    document->setResourceProvider([&decoded](const QUrl& name) -> QVariant {
        const auto picture = decoded.find(name.toString());
        return picture != decoded.end() ? QVariant(*picture) : QVariant();
    });
    document->setHtml(topic.html);
    return document;
}
