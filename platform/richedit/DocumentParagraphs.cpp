#include "DocumentParagraphs.h"

#include "PlainTextReader.h"
#include "RtfDocument.h"
#include "RtfReader.h"

QStringList ReadParagraphs(const QByteArray& bytes)
{
    RtfDocument document;
    const bool read = ReadRtf(bytes, document, RtfReadOptions{false})
        || ReadPlainText(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())), document);
    if (!read) {
        return {};
    }
    return document.toRawText().split(QChar::ParagraphSeparator);
}
