/*
 * Answers --help and --version in Polish or English before Qt starts. The language comes from the
 * locale variables, read in the C library's order. CommandLineReply scans the arguments for the
 * first of the two options and builds its text with HelpText or VersionText. Any other arguments
 * give an empty optional, so the caller goes on to --find or to the window.
 */
#include "CommandLine.h"

#include "ProgramIdentity.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string HelpText(TMessageLanguage language)
{
    if (language == TMessageLanguage::mlPolish) {
        return "Użycie: kalvento [--help | --version]\n"
               "       kalvento --find ZAPYTANIE\n"
               "\n"
               "Kalvento to ściągawka wzorów fizycznych: siedemnaście działów i wyszukiwanie\n"
               "wzoru po nazwie. Program nie ma innych opcji; pozostałe argumenty pomija.\n"
               "\n"
               "  --help             pokazuje ten tekst i kończy działanie\n"
               "  --version          pokazuje wersję i licencję i kończy działanie\n"
               "  --find ZAPYTANIE   wypisuje trafienia, od najlepszych: dział, tabulator,\n"
               "                     nazwa wzoru; bez okna. Kod wyjścia: 0 są trafienia,\n"
               "                     1 nie ma, 2 błąd\n"
               "\n"
               "Ctrl+P drukuje dział od razu na drukarce domyślnej, bez pytania.\n"
               "Klawisze i szczegóły: man kalvento\n";
    }
    return "Usage: kalvento [--help | --version]\n"
           "       kalvento --find QUERY\n"
           "\n"
           "Kalvento is a quick reference of physics formulas: seventeen topics and a\n"
           "search for a formula by its name. It has no other options and ignores any\n"
           "other argument.\n"
           "\n"
           "  --help          show this text and exit\n"
           "  --version       show the version and the licence and exit\n"
           "  --find QUERY    print the hits, best first: topic, a tab, the formula's\n"
           "                  name; no window. Exit status: 0 hits, 1 none, 2 error\n"
           "\n"
           "Ctrl+P prints the topic straight to the default printer, without asking.\n"
           "Keys and details: man kalvento\n";
}

std::string VersionText(TMessageLanguage language)
{
    // KALVENTO_VERSION is joined to the literals around it by concatenation, so the build must
    // define it as a quoted string.
    std::string text = "Kalvento " KALVENTO_VERSION "\nCopyright (c) 2026 The Kalvento developers\n";
    text += language == TMessageLanguage::mlPolish
                ? "Licencja MIT: wolno go używać, kopiować, zmieniać i rozpowszechniać.\n"
                : "MIT licence: you may use, copy, modify and distribute it.\n";
    return text;
}

}  // namespace

TMessageLanguage MessageLanguageFromEnvironment()
{
    // The first variable that is set and not empty decides, even when a later one names Polish.
    // For example, LC_ALL=C with LANG=pl_PL gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            // Only the prefix counts: "pl_PL.UTF-8" and "pl" both give Polish, while "C" and
            // "POSIX" give English.
            return std::string_view(value).starts_with("pl") ? TMessageLanguage::mlPolish
                                                             : TMessageLanguage::mlEnglish;
        }
    }
    return TMessageLanguage::mlEnglish;
}

std::optional<std::string> CommandLineReply(std::span<const char* const> arguments, TMessageLanguage language)
{
    // Each option must match a whole argument, so "-h" or "--help=x" are not recognised. The first
    // match wins, so "--version --help" prints the version.
    for (const char* argument : arguments) {
        const std::string_view option(argument);
        if (option == "--help") {
            return HelpText(language);
        }
        if (option == "--version") {
            return VersionText(language);
        }
    }
    return std::nullopt;
}
