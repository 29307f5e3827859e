/*
 * Stores a picture's unzoomed size, MathML and reading as user properties beside the image
 * format's shown width and height, with the alt text as the tooltip. The base width property marks
 * a format as a picture, so the getters return empty for any other image. Scaling and zooming
 * recompute the shown size from the stored base.
 */
#include "PictureFormat.h"

namespace {

enum PictureProperty {
    kBaseWidth = QTextFormat::UserProperty + 0x100,
    kBaseHeight,
    kMathML,
    kReading,
};

}  // namespace

QTextImageFormat MakePictureFormat(const QString& imageName, QSizeF size, const PictureTexts& texts)
{
    QTextImageFormat format;
    format.setName(imageName);
    format.setProperty(kBaseWidth, size.width());
    format.setProperty(kBaseHeight, size.height());
    format.setWidth(size.width());
    format.setHeight(size.height());
    // Empty texts set no property and read back as empty strings through the getters.
    if (!texts.altText.isEmpty()) {
        format.setToolTip(texts.altText);
    }
    if (!texts.mathML.isEmpty()) {
        format.setProperty(kMathML, texts.mathML);
    }
    if (!texts.reading.isEmpty()) {
        format.setProperty(kReading, texts.reading);
    }
    return format;
}

bool IsPicture(const QTextFormat& format)
{
    // An image format made elsewhere has no base width and so is not a picture.
    return format.isImageFormat() && format.hasProperty(kBaseWidth);
}

QString PictureAltText(const QTextFormat& format)
{
    return IsPicture(format) ? format.stringProperty(QTextFormat::TextToolTip) : QString();
}

QString PictureMathML(const QTextFormat& format)
{
    return IsPicture(format) ? format.stringProperty(kMathML) : QString();
}

QString PictureReading(const QTextFormat& format)
{
    return IsPicture(format) ? format.stringProperty(kReading) : QString();
}

QSizeF PictureBaseSize(const QTextFormat& format)
{
    return IsPicture(format) ? QSizeF(format.doubleProperty(kBaseWidth), format.doubleProperty(kBaseHeight)) : QSizeF();
}

void ScalePictureFormat(QTextCharFormat& format, double factor)
{
    format.setProperty(kBaseWidth, format.doubleProperty(kBaseWidth) * factor);
    format.setProperty(kBaseHeight, format.doubleProperty(kBaseHeight) * factor);
    // For example, a 100 by 40 picture scaled by 1.5 gets a base of 150 by 60 and is shown at that
    // size, dropping any zoom it had.
    ZoomPictureFormat(format, 1.0);
}

void ZoomPictureFormat(QTextCharFormat& format, double zoom)
{
    // Reading the stored base rather than the shown size keeps repeated zooms from compounding. A
    // format without the base properties gets a shown size of 0.
    format.setProperty(QTextFormat::ImageWidth, format.doubleProperty(kBaseWidth) * zoom);
    format.setProperty(QTextFormat::ImageHeight, format.doubleProperty(kBaseHeight) * zoom);
}
