#pragma once
// Every topic's paragraphs cut into words, so that a query typed into the search edit
// finds the paragraphs that hold its words, in any order and in any form, without
// opening a document. A query word meets a written word by its folded form (case and
// diacritics, SearchFolding.h), by its lemma once lemmas are known, as a prefix when
// it is the word being typed, and with one typo where nothing else meets it. Topics
// are added one at a time in store order, so the index can grow between events.

#include "SearchFolding.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Where a hit stands: the topic's store position, the paragraph's number in its
// document, and the first character's offset in the paragraph's text, which is the
// viewer's text of that paragraph (DocumentParagraphs.h).
struct HitPlace {
    int topic = -1;
    int paragraph = 0;
    int offset = 0;

    friend auto operator<=>(const HitPlace&, const HitPlace&) = default;
};

// One paragraph that holds the query: the place and length of the shortest stretch
// that holds its words.
struct Hit {
    HitPlace place;
    int length = 0;
};

// The hits best first. Those from `partialFrom` on hold only some of the query's
// words (as many as any paragraph holds); those before it hold them all.
struct RankedHits {
    std::vector<Hit> hits;
    std::size_t partialFrom = 0;

    bool empty() const { return hits.empty(); }
    std::size_t size() const { return hits.size(); }
    bool IsPartial(std::size_t row) const { return row >= partialFrom; }
};

class HitIndex {
public:
    // The next topic's paragraphs, in document order.
    void AddTopic(const QStringList& paragraphs);
    int TopicCount() const { return static_cast<int>(topicStarts_.size()); }

    RankedHits Find(QStringView query) const;

    int ParagraphCount(int topic) const;
    // The text of a paragraph of a topic added; empty outside them.
    QStringView ParagraphText(int topic, int paragraph) const;
    // The name of the formula a paragraph belongs to: the nearest name paragraph at or
    // above it (a name follows an empty paragraph); the topic's first paragraph when
    // there is none.
    QStringView FormulaName(int topic, int paragraph) const;
    bool IsFormulaName(int topic, int paragraph) const;

    // The words of a text as the index cuts it: runs of letters and digits, with an
    // apostrophe between letters ("Hooke'a").
    static QStringList WordsOf(QStringView text);

    // Words written in the documents, as first written, that have no lemmas asked for
    // yet; each is handed out once.
    QStringList TakeWordsWithoutLemmas();
    // The lemmas of words (lower case, diacritics kept), written or typed.
    void AddLemmas(const QHash<QString, QStringList>& lemmas);
    bool HasLemmasOf(const QString& lowered) const { return lemmasOfWord_.contains(lowered); }

private:
    struct Paragraph {
        int topic;
        int number;
        qsizetype start;  // in text_
        qsizetype length;
        std::uint32_t firstWord;
        std::uint32_t endWord;
        bool name;
    };
    struct Word {
        std::uint32_t start;  // in text_
        std::uint32_t length;
        std::uint32_t term;
    };
    struct Term {
        QString written;
        QString lowered;
        QString folded;
        std::vector<int> lemmas;
    };
    class Query;
    friend class Query;

    std::uint32_t TermOf(QStringView written);
    int LemmaId(const QString& lemma);
    const Paragraph& ParagraphAt(int topic, int paragraph) const;

    // All paragraphs of all topics, each followed by a line feed.
    QString text_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Word> words_;
    std::vector<Term> terms_;
    QHash<QString, std::uint32_t> termOfLowered_;
    std::size_t termsHandedOut_ = 0;
    QHash<QString, QStringList> lemmasOfWord_;
    QHash<QString, int> lemmaIds_;
    std::vector<std::size_t> topicStarts_;  // first paragraph of each topic
};
