/*
 * Finds the lower-case Polish lemmas of words through Hunspell's pl_PL dictionary. Load returns an
 * object only when libhunspell and both dictionary files are there, and that object owns the
 * Hunspell handle until it is destroyed. LemmasOf turns a word into the dictionary's one-byte
 * encoding and asks Stems for Hunspell's stems. It turns each stem back into text, lowers it,
 * keeps a word's "nie" and drops repeats. LemmasOfAll maps each lowered word to those lemmas.
 */
#include "PolishLemmas.h"

#include "HunspellLibrary.h"
#include "SearchFolding.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// The dictionary's own code page, ISO 8859-2: ASCII, and the Polish letters where
// that code page has them. Words with any other letter are not in the dictionary.
constexpr std::array<std::pair<char16_t, unsigned char>, 18> kPolishLetters{{
    {u'ą', 0xB1}, {u'ć', 0xE6}, {u'ę', 0xEA}, {u'ł', 0xB3}, {u'ń', 0xF1}, {u'ó', 0xF3},
    {u'ś', 0xB6}, {u'ź', 0xBC}, {u'ż', 0xBF}, {u'Ą', 0xA1}, {u'Ć', 0xC6}, {u'Ę', 0xCA},
    {u'Ł', 0xA3}, {u'Ń', 0xD1}, {u'Ó', 0xD3}, {u'Ś', 0xA6}, {u'Ź', 0xAC}, {u'Ż', 0xAF},
}};

// ASCII characters pass as their own byte, and any other character must be a letter of
// kPolishLetters. Otherwise the whole word gives nullopt, so "café" has no bytes and LemmasOf
// returns an empty list.
std::optional<std::string> ToLatin2(const QString& word)
{
    std::string bytes;
    for (const QChar c : word) {
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        const auto found = std::ranges::find(kPolishLetters, c.unicode(), &std::pair<char16_t, unsigned char>::first);
        if (found == kPolishLetters.end()) {
            return std::nullopt;
        }
        bytes += static_cast<char>(found->second);
    }
    return bytes;
}

QString FromLatin2(const std::string& bytes)
{
    QString word;
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        const auto found = std::ranges::find(kPolishLetters, byte, &std::pair<char16_t, unsigned char>::second);
        // A byte of 0x80 or more that no row of the table holds becomes the character with the
        // same code.
        word += byte < 0x80 || found == kPolishLetters.end() ? QChar(byte) : QChar(found->first);
    }
    return word;
}

QString DictionaryFolder()
{
    const QString chosen = qEnvironmentVariable("KALVENTO_HUNSPELL_DIR");
    // An empty variable counts as unset.
    return chosen.isEmpty() ? QStringLiteral("/usr/share/hunspell") : chosen;
}

}  // namespace

PolishLemmas::PolishLemmas(const HunspellLibrary& hunspell, Hunhandle* dictionary)
    : hunspell_(hunspell), dictionary_(dictionary)
{
}

PolishLemmas::~PolishLemmas()
{
    // The handle came from Hunspell_create in Load, and copying is deleted, so it is destroyed
    // exactly once.
    hunspell_.Hunspell_destroy(dictionary_);
}

std::unique_ptr<PolishLemmas> PolishLemmas::Load()
{
    const QString folder = DictionaryFolder();
    const QString aff = folder + QStringLiteral("/pl_PL.aff");
    const QString dic = folder + QStringLiteral("/pl_PL.dic");
    const HunspellLibrary* hunspell = Hunspell();
    // A missing library or an unreadable file gives null rather than an error.
    if (hunspell == nullptr || !QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable()) {
        return nullptr;
    }
    Hunhandle* dictionary = hunspell->Hunspell_create(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    if (dictionary == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<PolishLemmas>(new PolishLemmas(*hunspell, dictionary));
}

QStringList PolishLemmas::LemmasOf(const QString& word)
{
    const std::optional<std::string> bytes = ToLatin2(word);
    QStringList lemmas;
    if (!bytes || bytes->empty()) {
        return lemmas;
    }
    // A negated adjective ("niesprężyste") is not its opposite: it keeps its "nie".
    const QString lowered = LoweredForSearch(word);
    // "niesprężyste" (12 characters) counts as negated and "niebo" (5) does not, so a short word
    // that merely begins with "nie" keeps its stems untouched.
    const bool negated = lowered.startsWith(u"nie") && lowered.size() > 5;
    for (const std::string& stem : Stems(*bytes)) {
        QString lemma = LoweredForSearch(FromLatin2(stem));
        if (negated && !lemma.startsWith(u"nie")) {
            lemma.prepend(u"nie");
        }
        // Two stems can lower to the same lemma; the first one's place is kept.
        if (!lemmas.contains(lemma)) {
            lemmas << lemma;
        }
    }
    return lemmas;
}

std::vector<std::string> PolishLemmas::Stems(const std::string& word)
{
    char** list = nullptr;
    const int count = hunspell_.Hunspell_stem(dictionary_, &list, word.c_str());
    // The guard frees Hunspell's list after the returned vector has copied the strings, and it
    // also frees it if that copy throws. A negative count gives an empty vector.
    const auto freeList = qScopeGuard([&] { hunspell_.Hunspell_free_list(dictionary_, &list, count); });
    return std::vector<std::string>(list, list + std::max(count, 0));
}

QHash<QString, QStringList> PolishLemmas::LemmasOfAll(const QStringList& words)
{
    QHash<QString, QStringList> lemmas;
    for (const QString& word : words) {
        // Words that differ only in case share a key, and the later word's list replaces the
        // earlier one.
        lemmas.insert(LoweredForSearch(word), LemmasOf(word));
    }
    return lemmas;
}
