#pragma once
// The Polish lemmas of words ("siły" → "siła", "prawem" → "prawo"), from Debian's
// Hunspell dictionary. Loading it takes a good tenth of a second in one call, so the
// window does it on a thread of its own (LemmaWorker.h). Not to be shared between
// threads.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

class PolishLemmas {
public:
    // The dictionary in the folder KALVENTO_HUNSPELL_DIR names, else Debian's; null
    // when it is not installed.
    static std::unique_ptr<PolishLemmas> Load();
    ~PolishLemmas();

    // The lemmas of a word, in lower case; none for a word the dictionary does not know.
    QStringList LemmasOf(const QString& word);
    // The lemmas of each word, by the word in lower case.
    QHash<QString, QStringList> LemmasOfAll(const QStringList& words);

private:
    explicit PolishLemmas(std::unique_ptr<Hunspell> dictionary);
    std::unique_ptr<Hunspell> dictionary_;
};
