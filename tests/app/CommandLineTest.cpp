/*
 * Checks what the program answers on its command line and which message language it picks.
 * CommandLineReply takes an argument list and a language, and gives either no text or a text that
 * ReplyKind sorts into version or help. MessageLanguageFromEnvironment is tested by setting
 * LC_ALL, LC_MESSAGES and LANG through the MessageLocale fixture. That fixture saves the three
 * variables before each of its tests and restores them afterwards, so the other tests see the same
 * environment as before.
 */
#include "CommandLine.h"

#include "ProgramIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The three outcomes a row can expect: no reply, the help text or the version text.
enum class TReply { None, Help, Version };

struct ArgumentsCase {
    const char* name;
    std::vector<const char*> arguments;
    TReply reply;
};

// Found by gtest through argument-dependent lookup, so a failing row is printed by its name
// instead of as raw bytes.
void PrintTo(const ArgumentsCase& row, std::ostream* os)
{
    *os << row.name;
}

// Sorts a reply by how it opens: a text that starts with the program name and a space counts as
// the version, any other text counts as help, and no text means no reply.
TReply ReplyKind(const std::optional<std::string>& text)
{
    if (!text) {
        return TReply::None;
    }
    return text->starts_with("Kalvento ") ? TReply::Version : TReply::Help;
}

class CommandLineArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineArguments, AnswerOnlyHelpAndVersionAndTheFirstOfThem)
{
    const ArgumentsCase& c = GetParam();
    // Both languages must give the same kind of reply, so which option gets answered cannot depend
    // on the message language.
    EXPECT_EQ(ReplyKind(CommandLineReply(c.arguments, TMessageLanguage::mlEnglish)), c.reply);
    EXPECT_EQ(ReplyKind(CommandLineReply(c.arguments, TMessageLanguage::mlPolish)), c.reply);
}

// The last lambda turns each row's name into the test's name, so names must be unique and valid
// identifiers. VersionFirst and HelpFirst hold both options in opposite orders, and in each the
// first one decides the reply.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineArguments,
    testing::Values(ArgumentsCase{"None", {}, TReply::None}, ArgumentsCase{"Help", {"--help"}, TReply::Help},
                    ArgumentsCase{"Version", {"--version"}, TReply::Version},
                    ArgumentsCase{"VersionAfterOthers", {"Elektrostatyka.rtf", "-x", "--version"}, TReply::Version},
                    ArgumentsCase{"VersionFirst", {"--version", "--help"}, TReply::Version},
                    ArgumentsCase{"HelpFirst", {"--help", "--version"}, TReply::Help},
                    // Near misses and Qt's own options are other arguments: ignored.
                    ArgumentsCase{"NearMisses",
                                  {"-h", "-v", "-help", "--HELP", "--version=1", "--helpme", ""},
                                  TReply::None},
                    ArgumentsCase{"QtOptions", {"-platform", "xcb", "-style", "fusion"}, TReply::None}),
    [](const testing::TestParamInfo<ArgumentsCase>& param) { return std::string(param.param.name); });

TEST(CommandLine, VersionNamesTheBuildsVersionTheCopyrightAndTheLicence)
{
    // The optional is read without a check; the table test above expects a reply for --version.
    const std::string english = *CommandLineReply(std::vector<const char*>{"--version"}, TMessageLanguage::mlEnglish);
    const std::string polish = *CommandLineReply(std::vector<const char*>{"--version"}, TMessageLanguage::mlPolish);
    for (const std::string& text : {english, polish}) {
        // KALVENTO_VERSION is joined to its neighbouring literals at compile time, so this one
        // check pins the whole first two lines.
        EXPECT_TRUE(text.starts_with("Kalvento " KALVENTO_VERSION "\nCopyright (c) 2026 The Kalvento developers\n"))
            << text;
        EXPECT_NE(text.find("MIT"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with('\n'));
    }
    // Only the Polish text must carry the Polish word for licence; the English one must only name
    // MIT.
    EXPECT_NE(polish.find("Licencja MIT"), std::string::npos);
}

TEST(CommandLine, HelpIsShortAndSpeaksTheUsersLanguage)
{
    const std::string english = *CommandLineReply(std::vector<const char*>{"--help"}, TMessageLanguage::mlEnglish);
    const std::string polish = *CommandLineReply(std::vector<const char*>{"--help"}, TMessageLanguage::mlPolish);
    EXPECT_TRUE(english.starts_with("Usage: kalvento [--help | --version]\n"));
    EXPECT_TRUE(polish.starts_with("Użycie: kalvento [--help | --version]\n"));
    for (const std::string& text : {english, polish}) {
        // Fewer than fifteen line ends keeps the help short, and each language must still point to
        // the manual page.
        EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 15) << text;
        EXPECT_NE(text.find("man kalvento"), std::string::npos);
    }
}

// The environment of one case, restored afterwards.
class MessageLocale : public testing::Test {
protected:
    // The three variables in the order the test name says they are consulted; saved_ is indexed in
    // this same order.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // An unset variable is saved as nullopt so TearDown unsets it again, instead of
            // leaving it set to an empty string.
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A null value unsets the variable; any other value, an empty one included, is set with
    // overwrite on.
    static void Set(const char* name, const char* value)
    {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // One entry per name in kVariables, filled in order by SetUp.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(MessageLocale, FollowsTheFirstSetOfLcAllLcMessagesAndLang)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        TMessageLanguage expected;
    };
    // The "C" row shows that a set LC_ALL wins even when it names no Polish locale. The row of two
    // empty strings shows that empty values are passed over, so LANG decides and gives Polish.
    const Case cases[] = {
        {nullptr, nullptr, "pl_PL.UTF-8", TMessageLanguage::mlPolish},
        {nullptr, "pl_PL", "en_GB.UTF-8", TMessageLanguage::mlPolish},
        {"C", "pl_PL.UTF-8", "pl_PL.UTF-8", TMessageLanguage::mlEnglish},
        {"", "", "pl_PL.UTF-8", TMessageLanguage::mlPolish},  // empty counts as unset
        {"de_DE.UTF-8", nullptr, nullptr, TMessageLanguage::mlEnglish},
        {nullptr, nullptr, nullptr, TMessageLanguage::mlEnglish},
    };
    for (const Case& c : cases) {
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        // The streamed triple, with "-" for an unset variable, identifies the failing row.
        EXPECT_EQ(MessageLanguageFromEnvironment(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' ' << (c.lang ? c.lang : "-");
    }
}

}  // namespace
