#pragma once
// The two plain texts of a viewer's document. Positions: one character per position
// of the document (a paragraph end, a line break and a picture are one each), so an
// index into it is a selection start. Copies: what a copied selection carries as
// text, where a picture becomes its alternative text.

#include <QString>
#include <QTextCharFormat>

class QTextDocument;

// Paragraph ends and line breaks as '\n', pictures as U+FFFC.
QString PositionText(const QTextDocument& document);

// The text between two positions as a copy carries it: paragraph ends as '\n', each
// picture as its alternative text, or nothing when it has none.
QString CopiedText(const QTextDocument& document, int start, int end);

// The format of the character at position (a picture's is its image format).
QTextCharFormat CharacterFormatAt(const QTextDocument& document, int position);
