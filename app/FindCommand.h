#pragma once
// `kalvento --find QUERY`: the window's hit index and ranking over the documents the
// program carries, printed one hit a line (topic, a tab, the formula's name), with
// no window and no display.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The query after --find (or in --find=QUERY); an empty optional without --find. A
// --find with nothing after it gives an empty query.
std::optional<std::string> FindQueryArgument(std::span<const char* const> arguments);

class HitIndex;
class PolishLemmas;

// The main form's topics indexed once, with the Polish lemmas loaded on the spot,
// for any number of queries.
class FormulaLookup {
public:
    // Throws Exception on a form it cannot read.
    explicit FormulaLookup(QByteArrayView mainForm);
    ~FormulaLookup();

    // The lines `--find` prints for a query: the ranked hits, then
    // "# Częściowe trafienia" and the partial ones.
    QString Lines(const QString& query);

private:
    QStringList topics_;
    std::unique_ptr<HitIndex> index_;
    std::unique_ptr<PolishLemmas> lemmas_;
};

// Prints the lines, and returns the exit status: 0 with a hit, 1 without, 2 on an error
// (said in Polish or English).
int RunFind(QByteArrayView mainForm, const QString& query, std::FILE* out, std::FILE* errors, bool polish = false);
