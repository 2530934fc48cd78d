/*
 * Narrows the environment's variables down to one catalogue code. ChosenLanguage settles the
 * locale first, since C or POSIX ends the search before LANGUAGE is read, and then tries the
 * preferences and the locale itself through CatalogueFor.
 */
#include "words/language_choice.h"

#include "words/catalogue.h"

#include <algorithm>
#include <optional>

namespace {

// "en_GB.UTF-8@euro" without its codeset and modifier: "en_GB".
std::string_view WithoutCodeset(const std::string_view locale)
{
    // A character not found gives npos, the largest value, so the smaller position wins and a name
    // with neither is kept whole.
    return locale.substr(0, std::min(locale.find('.'), locale.find('@')));
}

// The catalogue that serves a locale name: the one named in full ("en_GB"),
// else the one of its language ("en").
std::optional<std::string_view> CatalogueFor(const std::string_view locale)
{
    const std::string_view name = WithoutCodeset(locale);
    // "de_AT" is tried as "de_AT" and then as "de"; a name without an underscore is just tried
    // twice.
    for (const std::string_view candidate : {name, name.substr(0, name.find('_'))}) {
        const auto codes = LanguageCodes();
        const auto found = std::find(codes.begin(), codes.end(), candidate);
        if (!candidate.empty() && found != codes.end())
            return *found;
    }
    return std::nullopt;
}

} // namespace

std::string_view ChosenLanguage(const LocaleEnvironment& environment)
{
    std::string_view locale = environment.lcAll;
    if (locale.empty())
        locale = environment.lcMessages;
    if (locale.empty())
        locale = environment.lang;
    const std::string_view name = WithoutCodeset(locale);
    // Compared after the codeset is cut off, so "C.UTF-8" counts as C too.
    if (name.empty() || name == "C" || name == "POSIX")
        return DefaultLanguage;

    std::string_view preferences = environment.language;
    while (!preferences.empty()) {
        const std::size_t colon = preferences.find(':');
        const std::string_view entry = preferences.substr(0, colon);
        if (const auto code = CatalogueFor(entry))
            return *code;
        // After the last entry the list becomes empty and the loop ends. An empty entry, as in
        // "fr::en", matches nothing and is passed over.
        preferences = colon == std::string_view::npos ? std::string_view() : preferences.substr(colon + 1);
    }
    return CatalogueFor(locale).value_or(DefaultLanguage);
}
