// The pieces the core's SVG documents are written from: numbers in user
// units, text, lines, and the escaping of words into XML.
#pragma once

#include <string>
#include <string_view>

// Character data or an attribute value with &, <, > and " written as entities.
std::string EscapeXml(std::string_view text);

namespace svg {

// A coordinate or length in user units, to the hundredth, with a decimal
// point in every language. Throws std::invalid_argument for a number that is
// not finite: a drawing clips its values before they come here.
std::string Num(double value);

// Markup of an index lowered below the baseline, at 90 % of the text's size:
// no smaller, so that an index on a phone stays 11 pixels or more.
std::string Lowered(std::string_view markup);

// Words as a text element's content: escaped, and each index the catalogue
// marks as "_{...}" (ν_{FSR}) lowered, what follows it back on the baseline.
std::string Content(std::string_view words);

// A text element at (x, y) holding `words` as Content writes them.
// `attributes` follow the coordinates as they are written ("text-anchor=\"end\"").
std::string Text(double x, double y, std::string_view words, std::string_view attributes);

// The same with `markup` as the element's content, unescaped: for words
// escaped already around elements of their own (a lowered index).
std::string TextMarkup(double x, double y, std::string_view markup, std::string_view attributes);

// A line element from (x1, y1) to (x2, y2); attributes where given.
std::string Line(double x1, double y1, double x2, double y2, std::string_view attributes = {});

} // namespace svg
