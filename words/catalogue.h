// Every word a front end shows, in every language that has a catalogue
// (words/<code>.json). A language is named by its code: "de", "en".
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// German is the program's own language and the default everywhere.
inline constexpr std::string_view DefaultLanguage = "de";

// The codes of the languages with a catalogue, German first.
std::span<const std::string_view> LanguageCodes();
bool HasCatalogue(std::string_view language);

// Every key of the catalogues, sorted.
std::span<const std::string_view> CatalogueKeys();

// The text of `key` in `language`. Throws std::out_of_range, naming both,
// where the catalogue has no such text.
std::string_view Word(std::string_view language, std::string_view key);

// A named placeholder's value: {name} in the text becomes value.
struct Placeholder {
    std::string_view name;
    std::string_view value;
};

// The text of `key` with its placeholders filled. Throws std::out_of_range
// for a placeholder the text names and `values` lacks.
std::string Words(std::string_view language, std::string_view key, std::initializer_list<Placeholder> values);
std::string Words(std::string_view language, std::string_view key, std::span<const Placeholder> values);

// The placeholders a text names, in order of appearance: "{a} {b}" gives a, b.
std::vector<std::string_view> PlaceholderNames(std::string_view text);
