// The one way this program writes a number with a fixed count of decimals:
// the decimal nearest to the double's exact binary value, an exact tie away
// from zero (0.125 gives 0.13; 2.675, stored just below, gives 2.67), and no
// sign on a value that rounds to zero.
#pragma once

#include <string>
#include <string_view>

// For readers: the language's decimal mark ("number.decimal_point") and the
// typographic minus U+2212.
std::string FormatNumber(double value, int decimals, std::string_view language);

// For machines (SVG coordinates, data attributes): '.' and '-', in every language.
std::string FormatDecimal(double value, int decimals);
