// A language's words as the page gets them: the page shows the catalogue's
// texts as plain text, and reads no mark of the catalogue but the access
// key's "&" (its menus underline that letter).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PageWord {
    std::string_view key;
    std::string text;
};

// Every text the language has (not a plural form its rule does not use), in
// the order of the catalogue's keys, a lowered index as plain text
// ("ν_{FSR}" as "νFSR"). None for a language without a catalogue.
std::vector<PageWord> PageCatalogue(std::string_view language);
