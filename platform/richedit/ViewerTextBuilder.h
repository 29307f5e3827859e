#pragma once
// Gathers the text that a viewer's document of the same reading holds, as PositionText
// gives it (paragraph ends and line breaks as '\n', pictures as U+FFFC, the break
// opportunities of long words put in as the viewer puts them), without making the
// document: the search reads every topic's text, and building a text document for each
// cost more than reading it.

#include "ParagraphBounds.h"

#include <QString>

class RtfPicture;

class ViewerTextBuilder {
public:
    static constexpr bool kKeepsFormats = false;

    // As Qt's insertion of text into a document takes it: a paragraph separator or a
    // frame mark among the characters ends the paragraph.
    void AppendText(QChar c);
    void EndParagraph();
    void AppendPicture(const RtfPicture&) { AppendText(QChar::ObjectReplacementCharacter); }
    void Finish() {}

    QString Take() { return std::move(text_); }

private:
    QString text_;
    UnbrokenRun run_;
};
