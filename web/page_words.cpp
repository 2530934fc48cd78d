// Writes every language's words as the page gets them (PageCatalogue) into
// one JSON file, the default language first: {"de": {"key": "text", …}, …}.
// The page's build writes them into the page, so that its first paint has
// its words before the core runs and shows them as the core gives them.
//   node feldvista-page-words.js OUTPUT_JSON
#include "web/page_catalogue.h"
#include "words/catalogue.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string Json(const std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(const int argc, char** const argv)
{
    if (argc != 2) {
        std::fputs("usage: node feldvista-page-words.js OUTPUT_JSON\n", stderr);
        return 2;
    }
    std::string json = "{";
    for (const std::string_view language : LanguageCodes()) {
        json += (json.size() > 1 ? ",\n" : "\n") + Json(language) + ": {";
        bool first = true;
        for (const PageWord& word : PageCatalogue(language)) {
            json += (first ? "\n  " : ",\n  ") + Json(word.key) + ": " + Json(word.text);
            first = false;
        }
        json += "\n}";
    }
    json += "\n}\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << json;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
