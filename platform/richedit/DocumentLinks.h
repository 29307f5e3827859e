#pragma once
// Addresses written in a document's text, found after loading and marked as links.

#include <QString>

class QTextDocument;

// The addresses the viewer detects: those with a web or mail scheme (http://, https://,
// mailto:), those beginning "www." and bare e-mail addresses. A link's target is its
// text as written, without the break opportunities the viewer gives a long word. The
// time taken is linear in the document's length.
void DetectLinks(QTextDocument& document);

// One detected link: its place in the document and its target.
struct LinkRange {
    int start = -1;
    int length = 0;
    QString text;

    bool IsValid() const { return start >= 0; }
    friend bool operator==(const LinkRange&, const LinkRange&) = default;
};

// The link the character at this position belongs to, or an invalid range.
LinkRange LinkAt(const QTextDocument& document, int position);
