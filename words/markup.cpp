/*
 * Cuts a text at its "_{...}" marks into views of the caller's characters, which must outlive the
 * parts; PlainText joins them again.
 */
#include "words/markup.h"

std::vector<TextPart> TextParts(std::string_view words)
{
    std::vector<TextPart> parts;
    while (!words.empty()) {
        const std::size_t open = words.find("_{");
        const std::size_t close = open == std::string_view::npos ? open : words.find('}', open);
        if (close == std::string_view::npos) {
            parts.push_back({words, false});
            break;
        }
        if (open > 0)
            parts.push_back({words.substr(0, open), false});
        // For "a_{12}b", open is 1 and close 5: "12" is lowered and "b" remains.
        parts.push_back({words.substr(open + 2, close - open - 2), true});
        words.remove_prefix(close + 1);
    }
    return parts;
}

std::string PlainText(const std::string_view words)
{
    std::string text;
    for (const TextPart& part : TextParts(words))
        text += part.text;
    return text;
}
