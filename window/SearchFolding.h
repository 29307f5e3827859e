#pragma once
// How typed text meets written text: letter case never matters, and a letter typed
// without its diacritic also stands for the letters that carry one ("sila" finds
// "siła", "zrodlo" finds "źródło"), while a letter typed with it stands only for
// itself. Folding keeps one character per character, so a position in folded text is
// a position in the text it came from.

#include <QString>
#include <QStringView>

#include <vector>

// The letter in lower case; the character itself when it is no letter.
QChar LowerForSearch(QChar c);
// The lower-case letter without its diacritic: "Ł" and "ł" give "l", "Ź" gives "z".
QChar FoldForSearch(QChar c);

QString LoweredForSearch(QStringView text);
QString FoldedForSearch(QStringView text);

// A query ready to be matched: its folded form, to find candidates in folded text,
// and the places where it insists on a diacritic.
class SearchQuery {
public:
    explicit SearchQuery(QStringView typed);

    bool IsEmpty() const { return folded_.isEmpty(); }
    qsizetype Length() const { return folded_.size(); }
    const QString& Folded() const { return folded_; }
    // Whether the lowered text, at a place where the folded text holds the folded
    // query, also carries every diacritic the query was typed with.
    bool KeepsDiacritics(QStringView loweredText, qsizetype at) const;

private:
    QString folded_;
    QString lowered_;
    // Indexes of the query's letters typed with a diacritic.
    std::vector<qsizetype> strict_;
};
