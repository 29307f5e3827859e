/*
 * Finds the word and the drawn line that hold a document position, for a screen reader's moves.
 * Words come from scanning the position text alone, with each character classed as space, letter,
 * separator or picture. Lines come from the document's own layout, which is forced for the
 * paragraph asked about.
 */
#include "SpokenUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

enum class CharacterKind { Space, Letter, Separator, Picture };

// The characters the viewer's own word moves stop at, as Qt's layout has them.
bool IsWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return separators.contains(c);
}

CharacterKind KindOf(QChar c)
{
    if (c == QChar::ObjectReplacementCharacter) {
        return CharacterKind::Picture;
    }
    if (c.isSpace()) {
        return CharacterKind::Space;
    }
    return IsWordSeparator(c) ? CharacterKind::Separator : CharacterKind::Letter;
}

// Spaces never start a word, so they join the word before them. A picture starts one, and so does
// any change of class, such as a letter after punctuation.
bool StartsWord(const QString& text, int at)
{
    // The caret's word moves stop at a paragraph's end too.
    if (text[at] == u'\n') {
        return true;
    }
    const CharacterKind kind = KindOf(text[at]);
    if (kind == CharacterKind::Space) {
        return false;
    }
    return at == 0 || kind == CharacterKind::Picture || KindOf(text[at - 1]) != kind;
}

}  // namespace

PositionRange WordAround(const QString& positionText, int position)
{
    const int size = static_cast<int>(positionText.size());
    if (position >= size) {
        return {size, size};
    }
    int start = std::max(position, 0);
    // For "ab, cd" at position 3 (the space), the start moves back to the comma and the end stops
    // at 'c', giving {2, 4}.
    while (start > 0 && !StartsWord(positionText, start)) {
        --start;
    }
    int end = start + 1;
    while (end < size && !StartsWord(positionText, end)) {
        ++end;
    }
    return {start, end};
}

PositionRange LineAround(const QTextDocument& document, int position)
{
    // The last position is the document's final paragraph end, and a position past it is pulled
    // back to it.
    const int last = std::max(document.characterCount() - 1, 0);
    position = std::clamp(position, 0, last);
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid()) {
        return {0, last};
    }
    // A paragraph's length takes in its end, so its range reaches the next paragraph's start,
    // capped at the document's last position.
    const int paragraphEnd = std::min(block.position() + block.length(), last);
    // Asking for the paragraph's box lays the document out that far.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() == 0) {
        return {block.position(), paragraphEnd};
    }
    // The line is looked up by the offset within the paragraph and turned back into document
    // positions below.
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (!line.isValid()) {
        return {block.position(), paragraphEnd};
    }
    const int start = block.position() + line.textStart();
    const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
    return {start, lastLine ? paragraphEnd : start + line.textLength()};
}
