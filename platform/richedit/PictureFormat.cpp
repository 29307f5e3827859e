#include "PictureFormat.h"

namespace {

enum PictureProperty {
    kBaseWidth = QTextFormat::UserProperty + 0x100,
    kBaseHeight,
};

}  // namespace

QTextImageFormat MakePictureFormat(const QString& imageName, QSizeF size, const QString& altText)
{
    QTextImageFormat format;
    format.setName(imageName);
    format.setProperty(kBaseWidth, size.width());
    format.setProperty(kBaseHeight, size.height());
    format.setWidth(size.width());
    format.setHeight(size.height());
    if (!altText.isEmpty()) {
        format.setToolTip(altText);
    }
    return format;
}

bool IsPicture(const QTextFormat& format)
{
    return format.isImageFormat() && format.hasProperty(kBaseWidth);
}

QString PictureAltText(const QTextFormat& format)
{
    return IsPicture(format) ? format.stringProperty(QTextFormat::TextToolTip) : QString();
}

void ZoomPictureFormat(QTextCharFormat& format, double zoom)
{
    format.setProperty(QTextFormat::ImageWidth, format.doubleProperty(kBaseWidth) * zoom);
    format.setProperty(QTextFormat::ImageHeight, format.doubleProperty(kBaseHeight) * zoom);
}
