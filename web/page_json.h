// The core's tables as the page reads them: JSON text, so that a word or a
// control added here reaches the page by name with nothing to list by hand.
#pragma once

#include <string>
#include <string_view>

// The catalogue of `language` as one JSON object, key to text; "null" for a
// language without a catalogue.
std::string CatalogueJson(std::string_view language);

// The languages with a catalogue, German first, as a JSON array of
// {"code", "name"}, the name in the language's own words.
std::string LanguagesJson();

// The controls (model/controls.h) and the link's key order:
// {"controls": [{"key", "kind" ("number", "switch" or
// "pair": two numbers "M,N", each in the range), "min", "max", "start",
// "linkKey", "caption", "inEveryLink"}, ...], "linkOrder": [...]}.
std::string ControlsJson();

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);
