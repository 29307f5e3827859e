/*
 * Fetches the named image resource from the document and encodes it as PNG into memory.
 */
#include "PicturePng.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

QByteArray PicturePng(const QTextDocument& document, const QString& imageName)
{
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(imageName)).value<QImage>();
    // A missing resource, or one that is no image, gives an empty array.
    if (image.isNull()) {
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
