/*
 * Looks texts up by language and key in constant tables and fills their placeholders. Word and
 * HasText share TextOf, so what one throws for the other reports as false. Words and
 * PlaceholderNames share NextPlaceholder, so the names listed are exactly those Words demands
 * values for.
 */
#include "words/catalogue.h"

#include "words/catalogue_table.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

// std::find rather than std::ranges::find: emscripten's library has no
// ranges algorithms yet.
namespace {

std::string Quoted(const std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The next placeholder's braces from `at` on, npos for none: "{name}", but
// not a lowered index "_{FSR}", which a text keeps as it is.
std::pair<std::size_t, std::size_t> NextPlaceholder(const std::string_view text, std::size_t at)
{
    while (true) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // In "_{FSR} {n}" the brace at 1 follows an underscore, so the search resumes at 6 and
        // returns {7, 9}. An unclosed brace gives a valid open with close npos, so callers must
        // test close.
        if (close == std::string_view::npos || open == 0 || text[open - 1] != '_')
            return {open, close};
        at = close + 1;
    }
}

// The text of `key` in `language`, none where there is none.
std::optional<std::string_view> TextOf(const std::string_view language, const WordKey key)
{
    const auto row = std::find(CatalogueLanguageTable.begin(), CatalogueLanguageTable.end(), language);
    if (row == CatalogueLanguageTable.end())
        return std::nullopt;
    // The language's position in its table is also its row in the text table, and the key's index
    // the column; the tables must keep the same order.
    const std::string_view text
        = CatalogueTextTable[static_cast<std::size_t>(row - CatalogueLanguageTable.begin())][key.Index()];
    // A null pointer marks a missing text. An empty text with a non-null pointer counts as
    // present, which is why empty() would not do here.
    if (text.data() == nullptr)
        return std::nullopt;
    return text;
}

} // namespace

std::span<const std::string_view> LanguageCodes()
{
    return CatalogueLanguageTable;
}

bool HasCatalogue(const std::string_view language)
{
    return std::find(CatalogueLanguageTable.begin(), CatalogueLanguageTable.end(), language)
        != CatalogueLanguageTable.end();
}

std::span<const std::string_view> CatalogueKeys()
{
    return CatalogueKeyTable;
}

WordKey WordKey::At(const std::size_t index)
{
    // The private constructor takes the index unchecked, and Name() and TextOf index the tables
    // with it directly.
    if (index >= CatalogueKeyTable.size())
        throw std::out_of_range("the catalogue has " + std::to_string(CatalogueKeyTable.size()) + " keys, none at "
                                + std::to_string(index));
    return WordKey(AtIndex{}, index);
}

std::string_view Word(const std::string_view language, const WordKey key)
{
    const std::optional<std::string_view> text = TextOf(language, key);
    if (!text)
        throw std::out_of_range("no text for " + Quoted(key.Name()) + " in " + Quoted(language));
    return *text;
}

bool HasText(const std::string_view language, const WordKey key)
{
    return TextOf(language, key).has_value();
}

std::string Words(const std::string_view language, const WordKey key, const std::initializer_list<Placeholder> values)
{
    // The list's array outlives this call, so a span over it is enough.
    return Words(language, key, std::span<const Placeholder>(values.begin(), values.size()));
}

std::string Words(const std::string_view language, const WordKey key, const std::span<const Placeholder> values)
{
    const std::string_view text = Word(language, key);
    std::string filled;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto [open, close] = NextPlaceholder(text, at);
        // No complete placeholder is left: the rest, with any unclosed brace, is copied as it
        // stands.
        if (close == std::string_view::npos) {
            filled += text.substr(at);
            break;
        }
        filled += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // The first value of a name wins; values the text does not name are ignored.
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const Placeholder& placeholder) { return placeholder.name == name; });
        if (value == values.end())
            throw std::out_of_range("no value for {" + std::string(name) + "} in " + Quoted(key.Name()));
        // The value is appended and not scanned again, so braces inside it stay literal.
        filled += value->value;
        at = close + 1;
    }
    return filled;
}

std::vector<std::string_view> PlaceholderNames(const std::string_view text)
{
    std::vector<std::string_view> names;
    std::size_t at = 0;
    while (true) {
        const auto [open, close] = NextPlaceholder(text, at);
        if (close == std::string_view::npos)
            return names;
        // A name used twice is listed twice, and the views point into the caller's text.
        names.push_back(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
}
