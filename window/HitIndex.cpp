#include "HitIndex.h"

#include <algorithm>

void HitIndex::AddTopic(const QStringList& paragraphs)
{
    const int topic = TopicCount();
    topicStarts_.push_back(paragraphs_.size());
    int number = 0;
    for (const QString& paragraph : paragraphs) {
        paragraphs_.push_back({topic, number++, text_.size(), paragraph.size()});
        text_ += paragraph;
        text_ += u'\n';
        folded_ += FoldedForSearch(paragraph);
        folded_ += u'\n';
        lowered_ += LoweredForSearch(paragraph);
        lowered_ += u'\n';
    }
}

std::vector<Hit> HitIndex::Find(QStringView typed) const
{
    std::vector<Hit> hits;
    const SearchQuery query(typed);
    if (query.IsEmpty() || query.Folded().contains(u'\n')) {
        return hits;
    }
    // The folded text is lower case already, so Qt's plain search (vectorised) does
    // the finding; diacritics are checked only where the folded letters agree.
    const QStringView folded(folded_);
    for (qsizetype position = folded.indexOf(query.Folded()); position >= 0;
         position = folded.indexOf(query.Folded(), position + 1)) {
        if (!query.KeepsDiacritics(lowered_, position)) {
            continue;
        }
        const Span* paragraph = SpanAt(position);
        hits.push_back({{paragraph->topic, paragraph->number, static_cast<int>(position - paragraph->start)},
                        static_cast<int>(query.Length())});
    }
    return hits;
}

std::vector<Hit> HitIndex::FirstInEachParagraph(const std::vector<Hit>& hits)
{
    std::vector<Hit> first;
    for (const Hit& hit : hits) {
        if (first.empty() || first.back().place.topic != hit.place.topic
            || first.back().place.paragraph != hit.place.paragraph) {
            first.push_back(hit);
        }
    }
    return first;
}

int HitIndex::ParagraphCount(int topic) const
{
    if (topic < 0 || topic >= TopicCount()) {
        return 0;
    }
    const auto t = static_cast<std::size_t>(topic);
    const std::size_t end = t + 1 < topicStarts_.size() ? topicStarts_[t + 1] : paragraphs_.size();
    return static_cast<int>(end - topicStarts_[t]);
}

QStringView HitIndex::ParagraphText(int topic, int paragraph) const
{
    if (paragraph < 0 || paragraph >= ParagraphCount(topic)) {
        return {};
    }
    const Span& found = paragraphs_[topicStarts_[static_cast<std::size_t>(topic)] + static_cast<std::size_t>(paragraph)];
    return QStringView(text_).sliced(found.start, found.length);
}

const HitIndex::Span* HitIndex::SpanAt(qsizetype position) const
{
    // A match never crosses a line feed, so it lies within the last paragraph
    // starting at or before it.
    const auto after = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), position,
                                        [](qsizetype at, const Span& p) { return at < p.start; });
    return &*std::prev(after);
}
