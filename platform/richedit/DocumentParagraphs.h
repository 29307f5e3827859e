#pragma once
// A document's written text, paragraph by paragraph, read as the viewer reads it but
// with pictures and embedded objects left out: paragraph n here is block n of the
// viewer's document, less its pictures. Reading only the text skips the picture data,
// which is most of a document's bytes.

#include <QByteArray>
#include <QStringList>

// The paragraphs of an RTF document, or of plain text; none when the bytes are neither.
QStringList ReadParagraphs(const QByteArray& bytes);
