#pragma once
// A document's picture as PNG bytes, at the size it was decoded to: what a copy
// hands on for the picture itself.

#include <QByteArray>
#include <QString>

class QTextDocument;

// Empty when the document has no such picture or it could not be decoded.
QByteArray PicturePng(const QTextDocument& document, const QString& imageName);
