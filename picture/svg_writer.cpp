#include "picture/svg_writer.h"

#include "words/number_format.h"

std::string EscapeXml(const std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace svg {

std::string Num(const double value)
{
    return FormatDecimal(value, 2);
}

std::string TextMarkup(const double x, const double y, const std::string_view markup, const std::string_view attributes)
{
    std::string s = "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" ";
    s += attributes;
    s += ">";
    s += markup;
    return s + "</text>\n";
}

std::string Lowered(const std::string_view markup)
{
    return "<tspan dy=\"0.3em\" font-size=\"90%\">" + std::string(markup) + "</tspan>";
}

std::string Content(const std::string_view words)
{
    const std::size_t open = words.find("_{");
    const std::size_t close = open == std::string_view::npos ? open : words.find('}', open);
    if (close == std::string_view::npos)
        return EscapeXml(words);
    std::string s = EscapeXml(words.substr(0, open)) + Lowered(EscapeXml(words.substr(open + 2, close - open - 2)));
    const std::string_view rest = words.substr(close + 1);
    if (rest.empty())
        return s;
    // Back to the baseline: 0.3em of the index's 90 % is 0.27em of the text's size.
    return s + "<tspan dy=\"-0.27em\">" + Content(rest) + "</tspan>";
}

std::string Text(const double x, const double y, const std::string_view words, const std::string_view attributes)
{
    return TextMarkup(x, y, Content(words), attributes);
}

std::string Line(const double x1, const double y1, const double x2, const double y2, const std::string_view attributes)
{
    std::string s = "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\"";
    if (!attributes.empty()) {
        s += ' ';
        s += attributes;
    }
    return s + "/>\n";
}

} // namespace svg
