/*
 * Writes the word catalogues out as JSON text, looking each text up through Word and quoting keys,
 * texts and codes with JsonString.
 */
#include "web/page_words.h"

#include "words/catalogue.h"

#include <cstdio>

std::string JsonString(const std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            // Tested as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged even
            // where char is signed.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string CatalogueJson(const std::string_view language)
{
    // Answers before the loop, where Word would throw for a language it does not know.
    if (!HasCatalogue(language))
        return "null";
    std::string out = "{";
    for (const std::string_view key : CatalogueKeys()) {
        if (out.size() > 1)
            out += ',';
        out += JsonString(key) + ':' + JsonString(Word(language, key));
    }
    return out + "}";
}

std::string LanguagesJson()
{
    std::string out = "[";
    for (const std::string_view code : LanguageCodes()) {
        // Only the bracket is there at length 1, so commas fall between codes and never before the
        // first.
        if (out.size() > 1)
            out += ',';
        out += JsonString(code);
    }
    return out + "]";
}
