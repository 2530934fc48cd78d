// Writes the AppStream metadata from its template and the catalogues: each
// line "@element@" of the template becomes that element in English, which
// software centres show untranslated, and then in every other language with
// its xml:lang, German first. A paragraph is wrapped within 77 columns; a
// text's {action} is the desktop entry's action.
//   feldvista-metainfo TEMPLATE OUTPUT
#include "words/catalogue.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Shape {
    Line,      // <tag>text</tag>
    Paragraph, // <p> with the text wrapped on lines of its own
    List,      // one <tag> for each of the text's items, split at ";"
};

struct Element {
    std::string_view placeholder;
    std::string_view tag;
    WordKey key;
    Shape shape;
};

constexpr Element Elements[] = {
    {"@name@", "name", "desktop.name", Shape::Line},
    {"@summary@", "summary", "desktop.comment", Shape::Line},
    {"@window@", "p", "appstream.window", Shape::Paragraph},
    {"@programs@", "p", "appstream.programs", Shape::Paragraph},
    {"@keywords@", "keyword", "appstream.keywords", Shape::List},
    {"@window_shot@", "caption", "appstream.window_shot", Shape::Line},
    {"@page_shot@", "caption", "appstream.page_shot", Shape::Line},
};

constexpr std::size_t Columns = 77;

std::string Escaped(const std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The columns UTF-8 text takes: one a character.
std::size_t Width(const std::string_view text)
{
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

// Lines of `indent` and as many words as fit within the columns.
std::vector<std::string> Wrapped(const std::string_view text, const std::string& indent)
{
    std::vector<std::string> lines;
    std::istringstream words{std::string(text)};
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && Width(indent) + Width(line) + 1 + Width(word) > Columns) {
            lines.push_back(indent + line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(indent + line);
    return lines;
}

std::vector<std::string_view> Items(std::string_view text)
{
    std::vector<std::string_view> items;
    for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';')) {
        items.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    items.push_back(text);
    return items;
}

// English first, then the others as the catalogues come.
std::vector<std::string_view> Languages()
{
    std::vector<std::string_view> languages{"en"};
    for (const std::string_view code : LanguageCodes())
        if (code != "en")
            languages.push_back(code);
    return languages;
}

// The element's lines, the first without `indent`, as it takes the place
// of the placeholder.
std::string Lines(const Element& element, const std::string& indent)
{
    std::vector<std::string> lines;
    for (const std::string_view language : Languages()) {
        const std::string open = "<" + std::string(element.tag)
                               + (language == "en" ? "" : " xml:lang=\"" + std::string(language) + "\"") + ">";
        const std::string close = "</" + std::string(element.tag) + ">";
        // The desktop entry's action, as a paragraph names it.
        const std::string text = Words(language, element.key, {{"action", Word(language, "desktop.open_page")}});
        if (element.shape == Shape::Line) {
            lines.push_back(open + Escaped(text) + close);
        } else if (element.shape == Shape::List) {
            for (const std::string_view item : Items(text))
                lines.push_back(open + Escaped(item) + close);
        } else {
            lines.push_back(open);
            for (const std::string& line : Wrapped(Escaped(text), indent + "  "))
                lines.push_back(line.substr(indent.size()));
            lines.push_back(close);
        }
    }
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n" + indent) + line;
    return joined;
}

} // namespace

int main(const int argc, char** const argv)
{
    if (argc != 3) {
        std::cerr << "usage: feldvista-metainfo TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find_first_not_of(' ');
        const std::string indent = line.substr(0, at == std::string::npos ? line.size() : at);
        const std::string_view rest = at == std::string::npos ? std::string_view() : std::string_view(line).substr(at);
        if (rest.size() > 1 && rest.front() == '@' && rest.back() == '@') {
            const Element* found = nullptr;
            for (const Element& element : Elements)
                if (rest == element.placeholder)
                    found = &element;
            if (found == nullptr) {
                std::cerr << argv[1] << ": no element " << rest << "\n";
                return 1;
            }
            line = indent + Lines(*found, indent);
        }
        out += line + "\n";
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
