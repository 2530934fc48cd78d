#include "words/escaped.h"

#include <cstdint>
#include <cstdio>

namespace {

// Code points that are printable in the C sense but change how a terminal
// shows the rest of the line: the bidirectional marks, embeddings, overrides
// and isolates reorder it, the line and paragraph separators break it.
bool Reorders(const std::uint32_t code)
{
    return code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)
        || code == 0x2028 || code == 0x2029;
}

} // namespace

std::string Escaped(const std::string& text)
{
    std::string out;
    const auto hex = [&out](const char* prefix, const unsigned value, const int digits) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%0*x", prefix, digits, value);
        out += buffer;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\r')
                out += "\\r";
            else if (c < 0x20 || c == 0x7F)
                hex("\\x", c, 2);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence passes, unless it is one of the C1
        // controls U+0080..U+009F or reorders or breaks the line; any other
        // byte is escaped on its own.
        const std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        std::uint32_t code = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        const std::uint32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        wellFormed = wellFormed && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!wellFormed) {
            hex("\\x", c, 2);
            ++i;
        } else if (code < 0xA0 || Reorders(code)) {
            hex("\\u", code, 4);
            i += length;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
