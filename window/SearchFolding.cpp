#include "SearchFolding.h"

#include <array>

namespace {

// Letters whose diacritic is no combining mark in Unicode, so decomposition
// leaves them whole.
QChar BaseOfUndecomposable(QChar lower)
{
    switch (lower.unicode()) {
    case u'ł': return u'l';
    case u'đ': return u'd';
    case u'ø': return u'o';
    case u'ħ': return u'h';
    default: return lower;
    }
}

QChar FoldByDecomposition(QChar lower)
{
    if (lower.decompositionTag() == QChar::Canonical) {
        const QString parts = lower.decomposition();
        if (!parts.isEmpty() && parts.at(0).unicode() < 0x80) {
            return parts.at(0);
        }
    }
    return BaseOfUndecomposable(lower);
}

// The Latin letters of every European code page, folded once: documents are full of
// them, and a decomposition costs an allocation.
constexpr char16_t kTableEnd = 0x250;

const std::array<char16_t, kTableEnd>& LatinFolds()
{
    static const std::array<char16_t, kTableEnd> table = [] {
        std::array<char16_t, kTableEnd> folds{};
        for (char16_t c = 0; c < kTableEnd; ++c) {
            folds[c] = FoldByDecomposition(LowerForSearch(QChar(c))).unicode();
        }
        return folds;
    }();
    return table;
}

}  // namespace

QChar LowerForSearch(QChar c)
{
    if (c.unicode() < 0x80) {
        return c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    // Line breaks and hard spaces inside a paragraph read as the space they stand for.
    if (c == QChar::LineSeparator || c == QChar::Nbsp) {
        return u' ';
    }
    return c.toLower();
}

QChar FoldForSearch(QChar c)
{
    if (c.unicode() < kTableEnd) {
        return LatinFolds()[c.unicode()];
    }
    return FoldByDecomposition(LowerForSearch(c));
}

QString LoweredForSearch(QStringView text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        lowered[i] = LowerForSearch(text[i]);
    }
    return lowered;
}

QString FoldedForSearch(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        folded[i] = FoldForSearch(text[i]);
    }
    return folded;
}

SearchQuery::SearchQuery(QStringView typed) : folded_(FoldedForSearch(typed)), lowered_(LoweredForSearch(typed))
{
    for (qsizetype i = 0; i < lowered_.size(); ++i) {
        if (lowered_[i] != folded_[i]) {
            strict_.push_back(i);
        }
    }
}

bool SearchQuery::KeepsDiacritics(QStringView loweredText, qsizetype at) const
{
    for (const qsizetype i : strict_) {
        if (at + i >= loweredText.size() || loweredText[at + i] != lowered_[i]) {
            return false;
        }
    }
    return true;
}
