/*
 * Reads a document's bytes as RTF first and, when that fails, as plain text, either into an
 * RtfDocument whose paragraphs are then bounded or, through ViewerTextBuilder, straight into the
 * viewer's text without a document. It also maps document positions to paragraph and offset pairs
 * and back, relying on paragraph n being block n of the document. ReadParagraphs always reads with
 * objects allowed.
 */
#include "DocumentParagraphs.h"

#include "ParagraphBounds.h"
#include "PlainTextReader.h"
#include "RtfDocument.h"
#include "RtfReader.h"
#include "ViewerTextBuilder.h"

#include <QTextBlock>

std::unique_ptr<RtfDocument> ReadViewerDocument(const QByteArray& bytes, bool allowObjects)
{
    auto document = std::make_unique<RtfDocument>();
    // The plain-text reader runs only when the RTF reader fails, and it fills the same document
    // object.
    const bool read = ReadRtf(bytes, *document, RtfReadOptions{allowObjects})
        || ReadPlainText(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())), *document);
    if (!read) {
        return nullptr;
    }
    // Reached only after one of the two readers succeeded, so bounding never runs on an unread
    // document.
    BoundParagraphs(*document);
    return document;
}

bool IsViewerDocument(const QByteArray& bytes)
{
    const std::span<const char> all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Bytes that look like RTF count even if they hold a NUL; otherwise a single NUL anywhere
    // rules them out, and empty bytes count as text.
    return LooksLikeRtf(all) || !bytes.contains('\0');
}

std::optional<QString> ReadViewerText(const QByteArray& bytes, bool allowObjects)
{
    ViewerTextBuilder text;
    if (ReadRtf(bytes, text, RtfReadOptions{allowObjects})) {
        return text.Take();
    }
    const std::optional<QString> plain = PlainTextOf(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!plain) {
        return std::nullopt;
    }
    // Each character goes through the builder's AppendText, so plain text yields the viewer's text
    // in the same way RTF content does.
    for (const QChar c : *plain) {
        text.AppendText(c);
    }
    return text.Take();
}

QStringList ReadParagraphs(const QByteArray& bytes)
{
    const std::unique_ptr<RtfDocument> document = ReadViewerDocument(bytes, true);
    QStringList paragraphs;
    if (document) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            paragraphs << block.text();
        }
    }
    return paragraphs;
}

int PositionInDocument(const QTextDocument& document, int paragraph, int offset)
{
    const QTextBlock block = document.findBlockByNumber(paragraph);
    // block.length() includes the paragraph end, so offset may equal the text's length but not
    // exceed it: a 5-character paragraph accepts offsets 0 to 5.
    if (!block.isValid() || offset < 0 || offset > block.length() - 1) {
        return -1;
    }
    return block.position() + offset;
}

ParagraphOffset ParagraphOffsetAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid()) {
        // A position outside the document gives paragraph 0, offset 0, the same answer as the
        // document's start.
        return {};
    }
    return {block.blockNumber(), position - block.position()};
}
