/*
 * Derives plain text from a document in two forms: a position text with exactly one character per
 * document position, and the text a copied selection carries, where pictures become their
 * alternative text. CharacterFormatAt reads the format of one character through a cursor.
 */
#include "DocumentText.h"

#include "PictureFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

QString PositionText(const QTextDocument& document)
{
    // toRawText keeps one character per position, including separators and U+FFFC; the separators
    // are replaced in place, so the length and every index stay unchanged.
    QString text = document.toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = u'\n';
        }
    }
    return text;
}

QString CopiedText(const QTextDocument& document, int start, int end)
{
    QString text;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        // Only a block that begins after start is preceded by '\n', so a range starting exactly at
        // a block's start gets no leading newline.
        if (block.position() > start) {
            text += u'\n';
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to) {
                continue;
            }
            if (IsPicture(fragment.charFormat())) {
                const QString alt = PictureAltText(fragment.charFormat());
                // One fragment can cover several adjacent pictures sharing a format, so the
                // alternative text is repeated once per covered position.
                for (int i = from; i < to; ++i) {
                    text += alt;
                }
            } else {
                text += fragment.text().mid(from - fragment.position(), to - from);
            }
        }
    }
    // Line breaks inside a paragraph become '\n' just as paragraph ends do.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QTextCharFormat CharacterFormatAt(const QTextDocument& document, int position)
{
    // A cursor's format is that of the character before it.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor reports the format of the character before it, so placing it one past position
    // yields the format of the character at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
