#pragma once
// What one paragraph may hold when it is laid out. Qt lays a paragraph out in time
// that grows with the square of its longest unbroken word: a single word of two
// million letters held the window for minutes. Past this bound a word is given an
// invisible break opportunity (a zero width space), so that any document lays out in
// time linear in its length. No word written by hand comes near it.

#include <QChar>

class QTextDocument;

inline constexpr int kMaxUnbrokenRun = 1024;
inline constexpr QChar kZeroWidthSpace(0x200B);

// Follows a paragraph's text character by character: says before which character a
// break opportunity must go. A new paragraph takes a new one.
class UnbrokenRun {
public:
    bool NeedsBreakBefore(QChar c)
    {
        if (EndsRun(c)) {
            length_ = 0;
        } else if (++length_ > kMaxUnbrokenRun) {
            length_ = 1;
            return true;
        }
        return false;
    }

private:
    // Where a line may break for certain: spaces, pictures and explicit breaks. Other
    // opportunities (after a hyphen, say) are not counted, which only makes a run shorter.
    static bool EndsRun(QChar c)
    {
        return c == u' ' || c == u'\t' || c == kZeroWidthSpace || c == QChar::LineSeparator
            || c == QChar::ObjectReplacementCharacter;
    }

    int length_ = 0;
};

void BoundParagraphs(QTextDocument& document);
