#pragma once
// The Polish lemmas of words ("siły" → "siła", "prawem" → "prawo"), from Debian's
// Hunspell dictionary. Loading it takes a good tenth of a second in one call, so the
// window does it on a thread of its own (LemmaWorker.h). Not to be shared between
// threads.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct Hunhandle;
struct HunspellLibrary;

class PolishLemmas {
public:
    // The dictionary in the folder KALVENTO_HUNSPELL_DIR names, else Debian's; null
    // when it or libhunspell is not installed.
    static std::unique_ptr<PolishLemmas> Load();
    ~PolishLemmas();
    PolishLemmas(const PolishLemmas&) = delete;
    PolishLemmas& operator=(const PolishLemmas&) = delete;

    // The lemmas of a word, in lower case; none for a word the dictionary does not know.
    QStringList LemmasOf(const QString& word);
    // The lemmas of each word, by the word in lower case.
    QHash<QString, QStringList> LemmasOfAll(const QStringList& words);

private:
    std::vector<std::string> Stems(const std::string& word);

    PolishLemmas(const HunspellLibrary& hunspell, Hunhandle* dictionary);
    const HunspellLibrary& hunspell_;
    Hunhandle* dictionary_;
};
