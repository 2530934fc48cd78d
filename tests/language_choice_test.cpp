// The desktop's language from the environment, as gettext would choose it.
#include "words/language_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

// Checks which language is chosen from a set of locale variables, one table row per situation.
// Each row pairs the variables with the expected language, and the single parameterised test
// compares the two, so a new situation needs only a new row. The rows pass the environment in as a
// value, so the outcome doesn't hang on the locale of the machine running them.
struct ChoiceCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest requires.
    const char* name;
    // Rows name just the variables they set, in the order the members are declared; the rest keep
    // their defaults.
    LocaleEnvironment environment;
    std::string_view chosen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase; without it a failure would show the row as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsGettextsPrecedence)
{
    // With lang "de_DE.UTF-8" and language "qx:en", the list outranks the locale, qx has no
    // catalogue, and "en" is expected.
    EXPECT_EQ(ChosenLanguage(GetParam().environment), GetParam().chosen);
}

// A language without a catalogue is "qx" or "qy": ISO 639 gives them to no
// language (of its two-letter codes only qu, Quechua, begins with q).
INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageChoice,
    ::testing::Values(ChoiceCase{"AmericanEnglish", {.lang = "en_US.UTF-8"}, "en"},
                      ChoiceCase{"CUtf8", {.lang = "C.UTF-8"}, "de"},
                      ChoiceCase{"German", {.lang = "de_DE.UTF-8"}, "de"},
                      ChoiceCase{"LanguageWithoutCatalogue", {.lang = "qx_QX.UTF-8"}, "de"},
                      ChoiceCase{"LanguageListBeforeLocale", {.lang = "en_GB.UTF-8", .language = "de:en"}, "de"},
                      ChoiceCase{"LcAllBeforeLang", {.lcAll = "C", .lang = "en_US.UTF-8"}, "de"},
                      ChoiceCase{"LanguageIgnoredUnderC", {.lang = "C", .language = "en"}, "de"},
                      ChoiceCase{"FirstListedWithACatalogue", {.lang = "de_DE.UTF-8", .language = "qx:en"}, "en"},
                      // Beyond the everyday cases: the other variables, spellings and lists.
                      ChoiceCase{"NothingSet", {}, "de"},
                      ChoiceCase{"Posix", {.lang = "POSIX", .language = "en"}, "de"},
                      ChoiceCase{"LcMessagesBeforeLang", {.lcMessages = "en_IE.UTF-8", .lang = "de_DE.UTF-8"}, "en"},
                      ChoiceCase{"LcAllBeforeLcMessages", {.lcAll = "de_AT", .lcMessages = "en_IN"}, "de"},
                      ChoiceCase{"LcMessagesCUnderEnglishLang", {.lcMessages = "C.UTF-8", .lang = "en_US.UTF-8"}, "de"},
                      ChoiceCase{"LanguageEntriesWithTerritoryAndCodeset",
                                 {.lang = "de_DE.UTF-8", .language = "qx_QX:en_GB.UTF-8@oxford:de"},
                                 "en"},
                      ChoiceCase{"EmptyEntriesSkipped", {.lang = "de_DE", .language = "::en"}, "en"},
                      ChoiceCase{"NoListedCatalogueFallsBackToTheLocale", {.lang = "en_IN", .language = "qx:qy"}, "en"},
                      ChoiceCase{"PlainLanguageLocale", {.lang = "en"}, "en"},
                      ChoiceCase{"ModifierWithoutCodeset", {.lang = "en_GB@euro"}, "en"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return p.param.name; });

} // namespace
