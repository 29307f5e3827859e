#pragma once
// Pictures inside a viewer's document: one image character each, whose format names
// the full-resolution image (a resource of the document) and the size to show it at.
// The viewer, the printer and the renderer draw with smooth scaling, so a formula set
// at 200 dpi stays sharp at every zoom.

#include <QSizeF>
#include <QString>
#include <QTextImageFormat>

// What a document says of a formula picture besides its pixels; any may be empty.
struct PictureTexts {
    QString altText;  // the LaTeX: the tooltip and the text when copied
    QString mathML;   // the formula as MathML
    QString reading;  // the formula in words, for screen readers
};

// Size in device-independent pixels (1/96 inch), unzoomed.
QTextImageFormat MakePictureFormat(const QString& imageName, QSizeF size, const PictureTexts& texts);
bool IsPicture(const QTextFormat& format);
QString PictureAltText(const QTextFormat& format);
QString PictureMathML(const QTextFormat& format);
QString PictureReading(const QTextFormat& format);
// The size the document gives the picture, in 1/96 inch, whatever the zoom.
QSizeF PictureBaseSize(const QTextFormat& format);

// Makes the picture's unzoomed size this many times what it was, and shows it so.
void ScalePictureFormat(QTextCharFormat& format, double factor);

// Shows the picture at its unzoomed size times zoom.
void ZoomPictureFormat(QTextCharFormat& format, double zoom);
