// The page's link, the setup after "#" in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field&phase=90&wave&beam&ray=20&tem=1,0&more&lang=en
// Any subset, each key at most once, in the one order of LinkKeyOrder when
// written. Read and written here, from the table of controls, for every
// front end.
#pragma once

#include "model/setup.h"
#include "words/catalogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A part of a link that was passed over: the part as shown (decoded, cut to
// a length that cannot widen the page, escaped) and why, a catalogue key
// with the values it names.
struct LinkNote {
    std::string part;
    WordKey reason;
    std::vector<std::pair<std::string_view, std::string>> values;

    bool operator==(const LinkNote&) const = default;
};

// The first few notes named, the rest counted.
struct LinkNotes {
    std::vector<LinkNote> lines;
    std::size_t more = 0;

    bool operator==(const LinkNotes&) const = default;
};

struct LinkReading {
    // Every control the link names well as it says, the rest at the start.
    Setup setup;
    // One of LanguageCodes(); German where the link names none.
    std::string language;
    LinkNotes notes;
};

// The link's key of the language.
inline constexpr std::string_view LanguageLinkKey = "lang";
// Notes named in full; beyond them the notes only count.
inline constexpr std::size_t NamedLinkNotes = 3;
// A part is quoted up to this many characters.
inline constexpr std::size_t QuotedLinkPartLength = 40;

// Reads a link ("#..." or the part after "#"). A part that is not a control's
// key, names no value its control offers, or whose key is given twice is
// passed over (a repeated key both times, as the renderer refuses an option
// given twice), and so is a control whose needed switch is off; where the
// user asks for reduced motion (still), the motion too. Each is noted.
LinkReading ReadLink(std::string_view link, bool still = false);

// The link for a setup, "#" and its parts: those in every link always, the
// others where they differ from the start, the language where not German.
std::string WriteLink(const Setup& setup, std::string_view language);

// The notes in words of `language`, one sentence each, the count last.
std::vector<std::string> NoteLines(const LinkNotes& notes, std::string_view language);

// A part of a link decoded from its percent escapes: as given where they do
// not decode to UTF-8.
std::string DecodedLinkPart(std::string_view part);
