/*
 * Builds SVG fragments as strings, with coordinates passing through Num and plain words through
 * Content. Text has Content split and escape the words, then hands the finished markup to
 * TextMarkup, which escapes nothing more. Attributes are copied as given, so callers must pass
 * them well-formed.
 */
#include "picture/svg_writer.h"

#include "words/markup.h"
#include "words/number_format.h"

#include <vector>

std::string EscapeXml(const std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Text escaped before is escaped again, its ampersands included. An apostrophe passes
        // unchanged, so attribute values need double quotes.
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
    // dy also moves whatever follows the element, so the caller has to shift later text back up.
    return "<tspan dy=\"0.3em\" font-size=\"90%\">" + std::string(markup) + "</tspan>";
}

std::string Content(const std::string_view words)
{
    const std::vector<TextPart> parts = TextParts(words);
    std::string s;
    // Spans still open: in "g_{1} · g_{2}" the one opened after 1 holds the rest, index 2
    // included, and closes at the end.
    std::size_t back = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Adjacent indexes return to the baseline between them too, or the second would sink
        // further.
        if (i > 0 && parts[i - 1].lowered) {
            // Back to the baseline: 0.3em of the index's 90 % is 0.27em of the text's size.
            s += "<tspan dy=\"-0.27em\">";
            ++back;
        }
        s += parts[i].lowered ? Lowered(EscapeXml(parts[i].text)) : EscapeXml(parts[i].text);
    }
    for (; back > 0; --back)
        s += "</tspan>";
    return s;
}

std::string Text(const double x, const double y, const std::string_view words, const std::string_view attributes)
{
    return TextMarkup(x, y, Content(words), attributes);
}

std::string Line(const double x1, const double y1, const double x2, const double y2, const std::string_view attributes)
{
    std::string s = "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\"";
    // XML requires a space between y2's closing quote and the next attribute.
    if (!attributes.empty()) {
        s += ' ';
        s += attributes;
    }
    return s + "/>\n";
}

} // namespace svg
