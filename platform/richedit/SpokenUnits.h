#pragma once
// The words and lines a screen reader moves by, in document positions. A word is what
// Ctrl+Right passes over: a run of letters (or of punctuation) with the spaces after
// it, a picture a word of its own, a paragraph's end too. A line is a line as drawn, so that a reader's Down
// in a wrapped paragraph reads the next line, not the whole paragraph again; the last
// line of a paragraph takes in its end.

class QString;
class QTextDocument;

struct PositionRange {
    int start = 0;
    int end = 0;
    bool operator==(const PositionRange&) const = default;
};

// The word holding the position of a position text (see DocumentText.h); empty at its end.
PositionRange WordAround(const QString& positionText, int position);

// The drawn line holding the position; the paragraph when it has not been laid out.
PositionRange LineAround(const QTextDocument& document, int position);
