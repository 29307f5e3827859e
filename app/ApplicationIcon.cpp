/*
 * Turns an ICO file held in memory into one QIcon with a pixmap for each image that decodes. Qt
 * can then choose among the sizes.
 */
#include "ApplicationIcon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon IconFromIconFile(QByteArrayView iconFile)
{
    QByteArray bytes = QByteArray::fromRawData(iconFile.data(), iconFile.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    QIcon icon;
    for (int index = 0; index < reader.imageCount(); ++index) {
        // The loop stops at the first index the reader cannot jump to. An image that fails to
        // decode is skipped.
        if (!reader.jumpToImage(index)) {
            break;
        }
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}
