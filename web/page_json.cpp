/*
 * Builds JSON by appending to one string, with no JSON library behind it. Texts and keys go
 * through JsonString, which adds the quotes and escapes, while numbers and booleans are appended
 * bare. Nothing is kept here from one call to the next.
 */
#include "web/page_json.h"

#include "model/controls.h"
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
    if (!HasCatalogue(language))
        return "null";
    std::string out = "{";
    for (std::size_t i = 0; i < CatalogueKeys().size(); ++i) {
        const WordKey key = WordKey::At(i);
        // Before the first entry only the opening brace is there, so a size of 1 means no comma.
        if (out.size() > 1)
            out += ',';
        // The text goes in as Word gives it, without the PlainText step PageCatalogue takes.
        out += JsonString(key.Name()) + ':' + JsonString(Word(language, key));
    }
    return out + "}";
}

std::string LanguagesJson()
{
    std::string out = "[";
    for (const std::string_view code : LanguageCodes()) {
        if (out.size() > 1)
            out += ',';
        out += "{\"code\":" + JsonString(code) + ",\"name\":" + JsonString(Word(code, "language.name")) + "}";
    }
    return out + "]";
}

namespace {

std::string_view KindName(const ControlKind kind)
{
    switch (kind) {
    case ControlKind::Number:
        return "number";
    case ControlKind::Pair:
        return "pair";
    case ControlKind::Switch:
        break;
    }
    return "switch";
}

} // namespace

std::string ControlsJson()
{
    std::string out = "{\"controls\":[";
    for (const Control& control : Controls) {
        // Compares addresses, so the loop must bind by reference; a copy would never match the
        // first element.
        if (&control != Controls.data())
            out += ',';
        out += "{\"key\":" + JsonString(control.key);
        out += ",\"kind\":" + JsonString(KindName(KindOf(control)));
        out += ",\"min\":" + std::to_string(control.range.min);
        out += ",\"max\":" + std::to_string(control.range.max);
        out += ",\"start\":" + std::to_string(control.range.start);
        out += ",\"linkKey\":" + JsonString(control.linkKey);
        out += ",\"caption\":" + JsonString(control.caption.Name());
        out += ",\"inEveryLink\":" + std::string(InEveryLink(control) ? "true" : "false");
        out += ",\"needs\":" + JsonString(control.needs) + ",\"choices\":[";
        // Separates by value, so the first choice must not occur twice; an empty list gives [].
        for (const std::int32_t choice : control.choices)
            out += (choice == control.choices.front() ? "" : ",") + std::to_string(choice);
        out += "]}";
    }
    out += "],\"linkOrder\":[";
    for (const std::string_view key : LinkKeyOrder) {
        if (key != LinkKeyOrder.front())
            out += ',';
        out += JsonString(key);
    }
    return out + "]}";
}
