// Every word a front end shows, in every language that has a catalogue
// (words/<code>.json). A language is named by its code: "de", "en".
#pragma once

#include "words/catalogue_keys.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// German is the program's own language and the default everywhere.
inline constexpr std::string_view DefaultLanguage = "de";

// The codes of the languages with a catalogue, German first.
std::span<const std::string_view> LanguageCodes();
bool HasCatalogue(std::string_view language);

// Not defined, and no constexpr function: WordKey's constructor calls it for a
// name the catalogue lacks, so that the compiler stops at the misspelt key.
void NoSuchKeyInTheCatalogue();

// A key of the catalogue, checked while compiling: Word(language, "page.rset")
// does not compile. The catalogue's keys are German's (words/de.json).
class WordKey {
public:
    consteval WordKey(const char* name) : index_(IndexOf(name)) {}

    // The key at `index` of CatalogueKeys(), for a loop over every key; throws
    // std::out_of_range past the last.
    static WordKey At(std::size_t index);

    std::string_view Name() const { return CatalogueKeyTable[index_]; }
    std::size_t Index() const { return index_; }
    friend bool operator==(WordKey, WordKey) = default;

private:
    struct AtIndex {};
    constexpr WordKey(AtIndex, const std::size_t index) : index_(index) {}

    static consteval std::size_t IndexOf(const std::string_view name)
    {
        const auto found = std::lower_bound(CatalogueKeyTable.begin(), CatalogueKeyTable.end(), name);
        if (found == CatalogueKeyTable.end() || *found != name)
            NoSuchKeyInTheCatalogue();
        return static_cast<std::size_t>(found - CatalogueKeyTable.begin());
    }

    std::size_t index_;
};

// A key or none, for a table's column that some rows leave empty: "" is none,
// any other name must be a key of the catalogue, as for WordKey.
class OptionalWordKey {
public:
    constexpr OptionalWordKey() = default;
    consteval OptionalWordKey(const char* name) : key_(*name == '\0' ? std::nullopt : std::optional(WordKey(name))) {}
    constexpr OptionalWordKey(const WordKey key) : key_(key) {}

    bool empty() const { return !key_.has_value(); }
    // The key; std::bad_optional_access where there is none.
    WordKey operator*() const { return key_.value(); }
    // The key's name, empty for none.
    std::string_view Name() const { return key_ ? key_->Name() : std::string_view(); }

private:
    std::optional<WordKey> key_;
};

// Every key of the catalogues, sorted.
std::span<const std::string_view> CatalogueKeys();

// The text of `key` in `language`. Throws std::out_of_range, naming both,
// where the language has no catalogue or its catalogue lacks the text.
std::string_view Word(std::string_view language, WordKey key);
// Whether Word finds that text: a plural form a language does not use, and
// any text of a language without a catalogue, it does not.
bool HasText(std::string_view language, WordKey key);

// A named placeholder's value: {name} in the text becomes value.
struct Placeholder {
    std::string_view name;
    std::string_view value;
};

// The text of `key` with its placeholders filled. Throws std::out_of_range
// for a placeholder the text names and `values` lacks.
std::string Words(std::string_view language, WordKey key, std::initializer_list<Placeholder> values);
std::string Words(std::string_view language, WordKey key, std::span<const Placeholder> values);

// The placeholders a text names, in order of appearance: "{a} {b}" gives a, b.
std::vector<std::string_view> PlaceholderNames(std::string_view text);
