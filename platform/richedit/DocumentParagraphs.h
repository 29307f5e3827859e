#pragma once
// The viewer's document and its text, made in one place for the viewer and for the
// search's index, so that an offset found in the index is an offset in the viewer:
// paragraph n is block n of the viewer's document, with every character the viewer
// has, pictures (U+FFFC) and the break opportunities of long words
// (ParagraphBounds.h) included. Pictures are only noted, never decoded, while reading.

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

class QTextDocument;
class RtfDocument;

// An RTF document, or plain text, as the viewer shows it; null when the bytes are
// neither. Without objects, pictures and embedded objects are left out.
std::unique_ptr<RtfDocument> ReadViewerDocument(const QByteArray& bytes, bool allowObjects);

// Whether the viewer reads the bytes: RTF, or text without NUL.
bool IsViewerDocument(const QByteArray& bytes);

// The viewer document's text, as PositionText gives it, read without the document being
// made; none when the bytes are neither RTF nor plain text.
std::optional<QString> ReadViewerText(const QByteArray& bytes, bool allowObjects);

// The paragraphs of the viewer's document of these bytes; none when unreadable.
QStringList ReadParagraphs(const QByteArray& bytes);

// The document position of an offset in paragraph n's text; -1 outside the document.
int PositionInDocument(const QTextDocument& document, int paragraph, int offset);

struct ParagraphOffset {
    int paragraph = 0;
    int offset = 0;
};
// Where a document position stands: its paragraph and its offset in that paragraph.
ParagraphOffset ParagraphOffsetAt(const QTextDocument& document, int position);
