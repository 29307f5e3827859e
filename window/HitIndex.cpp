/*
 * Indexes the paragraphs of topics by word and answers typed queries with ranked hits. AddTopic
 * appends each paragraph to one shared text, cuts it into words and maps every word to a Term
 * shared by all words of the same lowered form; AddLemmas can give terms lemma ids later, and any
 * later Find uses them. Find builds a Query that decides, for each query word, how it meets every
 * term. It then keeps the paragraphs that hold every significant word, or else those that hold the
 * most of them. Each kept paragraph is ranked by a phrase match or the shortest stretch holding
 * the words.
 */
#include "HitIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

namespace {

// More words than this in one query add nothing a student would miss.
constexpr int kMaxQueryWords = 16;
// Words this short (i, w, z, o) say little about a paragraph.
constexpr qsizetype kShortWord = 2;
// Words this long may be found with one letter wrong, missing, extra or swapped.
constexpr qsizetype kTypoFrom = 5;

// Both the straight apostrophe and the typographic right single quote count.
bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// The words of a text: runs of letters and digits, an apostrophe between letters
// included ("Hooke'a"). Calls found(start, length) for each.
template <typename Found>
void ForEachWord(QStringView text, Found&& found)
{
    // An apostrophe joins a word only when a letter follows it, so "Hooke'a, x" gives (0, 7) and
    // (9, 1), and a trailing "Hooke'" gives just "Hooke".
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size()
               && (text[i].isLetterOrNumber()
                   || (IsApostrophe(text[i]) && i + 1 < text.size() && text[i + 1].isLetter()))) {
            ++i;
        }
        found(start, i - start);
    }
}

// Whether a and b differ by at most one letter changed, added, dropped, or two
// neighbours swapped.
bool WithinOneEdit(QStringView a, QStringView b)
{
    // From here on a is never longer than b, so only b can hold an extra letter.
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    // Past the common prefix, an exhausted a leaves b equal to a or holding one letter more at its
    // end.
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i]) {
        ++i;
    }
    if (i == a.size()) {
        return true;
    }
    // With equal lengths, either position i alone differs or i and i+1 are swapped: "prawo"
    // against "parwo" stops at i = 1, and the swap test matches "r","a" crosswise with "wo" left
    // equal.
    if (a.size() == b.size()) {
        if (a.sliced(i + 1) == b.sliced(i + 1)) {
            return true;
        }
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.sliced(i + 2) == b.sliced(i + 2);
    }
    // b is one letter longer, so skipping b[i] must leave the tails equal.
    return a.sliced(i) == b.sliced(i + 1);
}

// Stored as one byte per term in Word::meets.
enum Match : std::uint8_t { kNone = 0, kExact = 1, kRelated = 2 };

}  // namespace

// A query cut into words, each with what it meets among the index's terms.
class HitIndex::Query {
public:
    // Words past kMaxQueryWords are dropped, so every word has a bit in a uint32 mask and a slot
    // in Find's counts array.
    Query(const HitIndex& index, QStringView typed) : index_(index)
    {
        ForEachWord(typed, [&](qsizetype start, qsizetype length) {
            if (static_cast<int>(words_.size()) < kMaxQueryWords) {
                words_.push_back({SearchQuery(typed.sliced(start, length)),
                                  LoweredForSearch(typed.sliced(start, length)), {}});
            }
        });
        // A word still being typed ends the query; "Hooke'" is on its way to "Hooke'a".
        const bool typing = !typed.isEmpty() && (typed.back().isLetterOrNumber() || IsApostrophe(typed.back()));
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const bool last = typing && i + 1 == words_.size();
            Meet(words_[i], last);
            // Only words longer than kShortWord are required of a paragraph; shorter ones count
            // only toward a phrase.
            if (words_[i].query.Length() > kShortWord) {
                significant_ |= 1U << i;
            }
        }
        // A query of short words alone ("o z") would otherwise require nothing, so then every word
        // is required.
        if (significant_ == 0) {
            significant_ = (1U << words_.size()) - 1;
        }
    }

    bool IsEmpty() const { return words_.empty(); }
    std::uint32_t Significant() const { return significant_; }
    std::size_t Size() const { return words_.size(); }
    Match Meets(std::size_t word, std::uint32_t term) const { return static_cast<Match>(words_[word].meets[term]); }

    // The query words a written word meets, and those it meets exactly.
    std::pair<std::uint32_t, std::uint32_t> BitsOf(std::uint32_t term) const
    {
        // Bit i of the first mask is set when query word i meets the term at all, and bit i of the
        // second when it meets it exactly.
        std::uint32_t any = 0;
        std::uint32_t exact = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const auto meets = words_[i].meets[term];
            any |= meets != kNone ? 1U << i : 0;
            exact |= meets == kExact ? 1U << i : 0;
        }
        return {any, exact};
    }

private:
    struct Word {
        SearchQuery query;
        QString lowered;
        std::vector<std::uint8_t> meets;  // a Match per term
    };

    // The word being typed may match the start of a term. Either way SearchQuery::KeepsDiacritics
    // must also accept the term's lowered form.
    bool Folded(const Word& word, const Term& term, bool prefix) const
    {
        const QString& typed = word.query.Folded();
        const bool same = prefix ? term.folded.startsWith(typed) : term.folded == typed;
        return same && word.query.KeepsDiacritics(term.lowered, 0);
    }

    // An exact meeting wins over a shared lemma id for the same term.
    void Meet(Word& word, bool last)
    {
        // A typed word whose lemmas have not been added gets no ids, so it meets terms only by its
        // folded form or a typo.
        const std::vector<int> lemmas = LemmaIdsOf(word.lowered);
        word.meets.assign(index_.terms_.size(), kNone);
        bool any = false;
        for (std::size_t t = 0; t < index_.terms_.size(); ++t) {
            const Term& term = index_.terms_[t];
            if (Folded(word, term, last)) {
                word.meets[t] = kExact;
            } else if (std::ranges::any_of(term.lemmas, [&](int l) { return std::ranges::count(lemmas, l) > 0; })) {
                word.meets[t] = kRelated;
            }
            any = any || word.meets[t] != kNone;
        }
        // Typos are tried only when no term met the word at all, and only for words of at least
        // kTypoFrom letters.
        if (!any && word.query.Length() >= kTypoFrom) {
            MeetWithATypo(word, last);
        }
    }

    // Every typo meeting is only kRelated. For the word being typed, a longer term's prefix of the
    // typed length also counts, so "sperzy" meets a term starting "sprezy".
    void MeetWithATypo(Word& word, bool last)
    {
        const QString& typed = word.query.Folded();
        for (std::size_t t = 0; t < index_.terms_.size(); ++t) {
            const QString& folded = index_.terms_[t].folded;
            const bool near = WithinOneEdit(typed, folded)
                || (last && folded.size() > typed.size()
                    && WithinOneEdit(typed, QStringView(folded).left(typed.size())));
            word.meets[t] = near ? kRelated : kNone;
        }
    }

    // Lemmas without an id are skipped rather than given one, since this is const.
    std::vector<int> LemmaIdsOf(const QString& lowered) const
    {
        std::vector<int> ids;
        for (const QString& lemma : index_.lemmasOfWord_.value(lowered)) {
            if (const auto found = index_.lemmaIds_.constFind(lemma); found != index_.lemmaIds_.cend()) {
                ids.push_back(*found);
            }
        }
        return ids;
    }

    const HitIndex& index_;
    std::vector<Word> words_;
    std::uint32_t significant_ = 0;
};

namespace {

// bits holds the query words met anywhere in the paragraph, and exact holds those met exactly.
struct Candidate {
    std::size_t paragraph;
    std::uint32_t bits;
    std::uint32_t exact;
};

// Keys compare left to right: phrase first, then name paragraphs, fewer inexact words, a shorter
// stretch, and for names an earlier offset.
struct Ranked {
    Hit hit;
    std::tuple<int, int, int, int, int> key;
};

}  // namespace

void HitIndex::AddTopic(const QStringList& paragraphs)
{
    // The new topic's number is the count before its start is pushed.
    const int topic = TopicCount();
    topicStarts_.push_back(paragraphs_.size());
    int number = 0;
    bool afterEmpty = false;
    for (const QString& paragraph : paragraphs) {
        const auto firstWord = static_cast<std::uint32_t>(words_.size());
        const qsizetype start = text_.size();
        // Each paragraph spans start to start + size in text_, and Word starts are offsets into
        // text_, not into the paragraph.
        text_ += paragraph;
        text_ += u'\n';
        ForEachWord(paragraph, [&](qsizetype at, qsizetype length) {
            words_.push_back({static_cast<std::uint32_t>(start + at), static_cast<std::uint32_t>(length),
                              TermOf(QStringView(paragraph).sliced(at, length))});
        });
        // With paragraphs "Title", "", "Prawo Hooke'a", "F=kx", only the third is a name. The
        // first is number 0, and the fourth does not follow an empty one.
        const bool name = afterEmpty && number > 0 && !paragraph.isEmpty()
            && !paragraph.contains(QChar::ObjectReplacementCharacter);
        paragraphs_.push_back({topic, number++, start, paragraph.size(), firstWord,
                               static_cast<std::uint32_t>(words_.size()), name});
        afterEmpty = paragraph.isEmpty();
    }
}

std::uint32_t HitIndex::TermOf(QStringView written)
{
    // Words are merged by lowered form, and written keeps the first spelling seen.
    const QString lowered = LoweredForSearch(written);
    if (const auto found = termOfLowered_.constFind(lowered); found != termOfLowered_.cend()) {
        return *found;
    }
    const auto id = static_cast<std::uint32_t>(terms_.size());
    Term term{written.toString(), lowered, FoldedForSearch(written), {}};
    // Lemmas known at this point are attached now; AddLemmas attaches any that come later.
    for (const QString& lemma : lemmasOfWord_.value(lowered)) {
        term.lemmas.push_back(LemmaId(lemma));
    }
    terms_.push_back(std::move(term));
    termOfLowered_.insert(lowered, id);
    return id;
}

int HitIndex::LemmaId(const QString& lemma)
{
    const auto found = lemmaIds_.constFind(lemma);
    if (found != lemmaIds_.cend()) {
        return *found;
    }
    // Ids are dense and follow the order in which lemmas are first seen.
    const int id = static_cast<int>(lemmaIds_.size());
    lemmaIds_.insert(lemma, id);
    return id;
}

QStringList HitIndex::WordsOf(QStringView text)
{
    QStringList words;
    ForEachWord(text, [&](qsizetype start, qsizetype length) { words << text.sliced(start, length).toString(); });
    return words;
}

QStringList HitIndex::TakeWordsWithoutLemmas()
{
    QStringList words;
    // The cursor passes every term it looks at, so a term skipped because its lemmas were known is
    // never offered again.
    for (; termsHandedOut_ < terms_.size(); ++termsHandedOut_) {
        if (!lemmasOfWord_.contains(terms_[termsHandedOut_].lowered)) {
            words << terms_[termsHandedOut_].written;
        }
    }
    return words;
}

void HitIndex::AddLemmas(const QHash<QString, QStringList>& lemmas)
{
    for (auto it = lemmas.cbegin(); it != lemmas.cend(); ++it) {
        // A later entry for the same word replaces its earlier lemmas, and the term's ids are
        // rebuilt to match.
        lemmasOfWord_.insert(it.key(), it.value());
        for (const QString& lemma : it.value()) {
            // Lemmas get ids even when no written word has them, so a typed word can still meet
            // terms through them.
            LemmaId(lemma);
        }
        if (const auto term = termOfLowered_.constFind(it.key()); term != termOfLowered_.cend()) {
            std::vector<int>& ids = terms_[*term].lemmas;
            ids.clear();
            for (const QString& lemma : it.value()) {
                ids.push_back(LemmaId(lemma));
            }
        }
    }
}

RankedHits HitIndex::Find(QStringView typed) const
{
    RankedHits found;
    const Query query(*this, typed);
    if (query.IsEmpty()) {
        return found;
    }
    const std::uint32_t wanted = query.Significant();
    std::vector<Candidate> whole;
    std::vector<Candidate> partial;
    int most = 0;
    // A paragraph's masks are the union over its words.
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        std::uint32_t bits = 0;
        std::uint32_t exact = 0;
        for (std::uint32_t w = paragraphs_[p].firstWord; w < paragraphs_[p].endWord; ++w) {
            const auto [any, same] = query.BitsOf(words_[w].term);
            bits |= any;
            exact |= same;
        }
        const int count = std::popcount(bits & wanted);
        if ((bits & wanted) == wanted) {
            whole.push_back({p, bits, exact});
        } else if (count > 0 && count >= most && whole.empty()) {
            if (count > most) {
                partial.clear();
                most = count;
            }
            partial.push_back({p, bits, exact});
        }
    }
    const bool complete = !whole.empty();
    const std::vector<Candidate>& chosen = complete ? whole : partial;

    std::vector<Ranked> ranked;
    for (const Candidate& candidate : chosen) {
        const Paragraph& paragraph = paragraphs_[candidate.paragraph];
        const std::uint32_t target = candidate.bits & wanted;
        // The whole query, short words included, word after word.
        int phraseAt = -1;
        const auto words = static_cast<std::uint32_t>(query.Size());
        // The phrase uses every query word, short ones too, in order, and is sought only among
        // whole candidates. The loop stops at the first position where all words meet.
        for (std::uint32_t w = paragraph.firstWord; complete && phraseAt < 0 && w + words <= paragraph.endWord; ++w) {
            bool all = true;
            for (std::uint32_t j = 0; all && j < words; ++j) {
                all = query.Meets(j, words_[w + j].term) != kNone;
            }
            phraseAt = all ? static_cast<int>(w) : -1;
        }
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        if (phraseAt >= 0) {
            first = static_cast<std::uint32_t>(phraseAt);
            last = first + words - 1;
        } else {
            // The shortest run of words that holds every word wanted.
            std::array<int, kMaxQueryWords> counts{};
            std::uint32_t have = 0;
            std::uint32_t bestSpan = UINT32_MAX;
            std::uint32_t left = paragraph.firstWord;
            for (std::uint32_t right = paragraph.firstWord; right < paragraph.endWord; ++right) {
                const std::uint32_t bits = query.BitsOf(words_[right].term).first & target;
                for (std::uint32_t b = bits; b != 0; b &= b - 1) {
                    if (counts[static_cast<std::size_t>(std::countr_zero(b))]++ == 0) {
                        have |= 1U << std::countr_zero(b);
                    }
                }
                while (have == target) {
                    const std::uint32_t span = words_[right].start + words_[right].length - words_[left].start;
                    if (span < bestSpan) {
                        bestSpan = span;
                        first = left;
                        last = right;
                    }
                    const std::uint32_t leaving = query.BitsOf(words_[left].term).first & target;
                    for (std::uint32_t b = leaving; b != 0; b &= b - 1) {
                        if (--counts[static_cast<std::size_t>(std::countr_zero(b))] == 0) {
                            have &= ~(1U << std::countr_zero(b));
                        }
                    }
                    ++left;
                }
            }
        }
        // The offset is relative to the paragraph, and the length runs from the first word's start
        // to the last word's end, including the text between.
        const auto start = static_cast<int>(words_[first].start - paragraph.start);
        const auto length = static_cast<int>(words_[last].start + words_[last].length - words_[first].start);
        // Wanted words met only by a lemma or a typo.
        const int inexact = std::popcount(target & ~candidate.exact);
        ranked.push_back({{{paragraph.topic, paragraph.number, start}, length},
                          {phraseAt >= 0 ? 0 : 1, paragraph.name ? 0 : 1, inexact, length,
                           paragraph.name ? start : 0}});
    }
    // Candidates come in store order, which a stable sort keeps among equals.
    std::ranges::stable_sort(ranked, {}, &Ranked::key);
    for (const Ranked& r : ranked) {
        found.hits.push_back(r.hit);
    }
    // Whole results have no partial rows, so partialFrom equals their count. Partial results are
    // all partial, and an empty result gets 0.
    found.partialFrom = complete ? found.hits.size() : 0;
    return found;
}

const HitIndex::Paragraph& HitIndex::ParagraphAt(int topic, int paragraph) const
{
    // No checks here; the public callers check through ParagraphCount first.
    return paragraphs_[topicStarts_[static_cast<std::size_t>(topic)] + static_cast<std::size_t>(paragraph)];
}

int HitIndex::ParagraphCount(int topic) const
{
    if (topic < 0 || topic >= TopicCount()) {
        return 0;
    }
    const auto t = static_cast<std::size_t>(topic);
    // The last topic runs to the end of all paragraphs.
    const std::size_t end = t + 1 < topicStarts_.size() ? topicStarts_[t + 1] : paragraphs_.size();
    return static_cast<int>(end - topicStarts_[t]);
}

QStringView HitIndex::ParagraphText(int topic, int paragraph) const
{
    if (paragraph < 0 || paragraph >= ParagraphCount(topic)) {
        return {};
    }
    const Paragraph& found = ParagraphAt(topic, paragraph);
    return QStringView(text_).sliced(found.start, found.length);
}

bool HitIndex::IsFormulaName(int topic, int paragraph) const
{
    return paragraph >= 0 && paragraph < ParagraphCount(topic) && ParagraphAt(topic, paragraph).name;
}

QStringView HitIndex::FormulaName(int topic, int paragraph) const
{
    // A paragraph beyond the topic is clamped to its last. Paragraph 0 is never a name, so the
    // scan stops above it and falls back to it. A topic with no paragraphs gives an empty view.
    for (int p = std::min(paragraph, ParagraphCount(topic) - 1); p > 0; --p) {
        if (IsFormulaName(topic, p)) {
            return ParagraphText(topic, p);
        }
    }
    return ParagraphText(topic, 0);
}
