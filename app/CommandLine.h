#pragma once
// The program reads no options, but answers the two questions every command-line
// user asks: --help and --version. Any other argument is ignored.

#include <optional>
#include <span>
#include <string>

enum class TMessageLanguage { mlPolish, mlEnglish };

// The language of the user's messages as the C library would choose it:
// LC_ALL, then LC_MESSAGES, then LANG; Polish only when the first one set says so.
TMessageLanguage MessageLanguageFromEnvironment();

// The text to print for the first of --help and --version among the arguments
// (argv[0] excluded), or nothing when neither is there and the window should open.
std::optional<std::string> CommandLineReply(std::span<const char* const> arguments, TMessageLanguage language);
