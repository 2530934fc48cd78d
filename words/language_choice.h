// The desktop program's language, chosen from the environment the way
// gettext chooses a program's messages, among the languages with a catalogue.
#pragma once

#include <string_view>

// The locale variables as the environment holds them; unset is empty.
struct LocaleEnvironment {
    std::string_view lcAll{};      // LC_ALL
    std::string_view lcMessages{}; // LC_MESSAGES
    std::string_view lang{};       // LANG
    std::string_view language{};   // LANGUAGE, a colon-separated list of preferences
};

// The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG. Under
// the C or POSIX locale (or none) the answer is German whatever LANGUAGE
// says; otherwise the first entry of LANGUAGE with a catalogue, else the
// locale's own language where it has one, else German. The code returned is
// one of LanguageCodes().
std::string_view ChosenLanguage(const LocaleEnvironment& environment);
