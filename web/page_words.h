// The word catalogues as the page reads them: JSON text, so that a key added
// to a catalogue reaches the page by name with nothing to list by hand.
#pragma once

#include <string>
#include <string_view>

// The catalogue of `language` as one JSON object, key to text; "null" for a
// language without a catalogue.
std::string CatalogueJson(std::string_view language);

// The codes of the languages with a catalogue, German first, as a JSON array.
std::string LanguagesJson();

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);
