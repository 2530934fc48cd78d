// The one mark a catalogue's text may carry besides its placeholders: an
// index lowered below the line, "_{...}" (ν_{FSR}). A picture's SVG draws
// it lowered; everywhere else it is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A piece of a text, lowered or on the baseline.
struct TextPart {
    std::string_view text;
    bool lowered = false;
};

// The text's pieces in order, the marks taken off: "ν / ν_{FSR}, in …" gives
// "ν / ν", "FSR" lowered and ", in …". A "_{" without its "}" is text.
std::vector<TextPart> TextParts(std::string_view words);

// The text without its marks: "ν / νFSR, in …".
std::string PlainText(std::string_view words);
