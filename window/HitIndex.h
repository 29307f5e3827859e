#pragma once
// The paragraph texts of every topic, folded once, so that a query typed into the
// search edit finds all its occurrences without opening a document. Topics are added
// one at a time in store order, so the index can grow between events.

#include "SearchFolding.h"

#include <QString>
#include <QStringList>

#include <vector>

// Where an occurrence stands: the topic's store position, the paragraph's number in
// its document, and the first character's offset in the paragraph's text, which
// holds no pictures.
struct HitPlace {
    int topic = -1;
    int paragraph = 0;
    int offset = 0;

    friend auto operator<=>(const HitPlace&, const HitPlace&) = default;
};

struct Hit {
    HitPlace place;
    int length = 0;
};

class HitIndex {
public:
    // The next topic's paragraphs, in document order.
    void AddTopic(const QStringList& paragraphs);
    int TopicCount() const { return static_cast<int>(topicStarts_.size()); }

    // Every occurrence of the query, in store order and then in text order; an
    // occurrence that overlaps the one before counts too.
    std::vector<Hit> Find(QStringView query) const;
    // One occurrence per paragraph: the first of each paragraph that holds any.
    static std::vector<Hit> FirstInEachParagraph(const std::vector<Hit>& hits);

    int ParagraphCount(int topic) const;
    // The text of a paragraph of a topic added; empty outside them.
    QStringView ParagraphText(int topic, int paragraph) const;

private:
    struct Span {
        int topic;
        int number;
        qsizetype start;  // in folded_ and lowered_
        qsizetype length;
    };
    const Span* SpanAt(qsizetype position) const;

    // All paragraphs of all topics, each followed by a line feed that no query holds.
    QString text_;
    QString folded_;
    QString lowered_;
    std::vector<Span> paragraphs_;
    std::vector<std::size_t> topicStarts_;  // first paragraph of each topic
};
