#pragma once
// Pictures inside a viewer's document: one image character each, whose format names
// the full-resolution image (a resource of the document) and the size to show it at.
// The viewer, the printer and the renderer draw with smooth scaling, so a formula set
// at 200 dpi stays sharp at every zoom.

#include <QSizeF>
#include <QString>
#include <QTextImageFormat>

// Size in device-independent pixels (1/96 inch), unzoomed. The alternative text is
// the picture's tooltip and its text when copied; it may be empty.
QTextImageFormat MakePictureFormat(const QString& imageName, QSizeF size, const QString& altText);
bool IsPicture(const QTextFormat& format);
QString PictureAltText(const QTextFormat& format);
// Shows the picture at its unzoomed size times zoom.
void ZoomPictureFormat(QTextCharFormat& format, double zoom);
