#pragma once
// A viewer's document as a screen reader reads it: its position text with each
// picture replaced by its reading (a formula in Polish words), else by its
// alternative text (the LaTeX), else by "[wzór]". Offsets into the spoken text and positions in the document map onto
// each other, so that the caret and the selection the reader reports stay true.

#include <QString>

#include <vector>

class QTextDocument;

class SpokenText {
public:
    struct Picture {
        int position;     // of its object character in the document
        int offset;       // where its text starts in the spoken text
        QString altText;  // as the document gives it; may be empty
        QString reading;  // likewise
        QString spoken;   // what stands for it in the spoken text
    };

    explicit SpokenText(const QTextDocument& document);

    const QString& Text() const { return text_; }
    // The document's own text, one character a position (see DocumentText.h).
    const QString& PositionText() const { return positionText_; }
    const std::vector<Picture>& Pictures() const { return pictures_; }

    // Where the character at a document position starts in the spoken text; the
    // position just past the end maps to the length of the text.
    int OffsetOf(int position) const;
    // The document position of the character spoken at an offset. An offset inside a
    // picture's text is the picture, or with roundUp the position after it (the end
    // of a range that takes in part of a picture takes in the whole picture).
    int PositionOf(int offset, bool roundUp = false) const;

private:
    QString text_;
    QString positionText_;
    std::vector<Picture> pictures_;
    int positions_ = 0;  // the document's characters, as PositionText has them
};

// What a picture without alternative text reads as.
QString UnnamedPictureText();
