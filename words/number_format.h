// The one way this program writes a number with a fixed count of decimals:
// the decimal nearest to the double's exact binary value, an exact tie away
// from zero (0.125 gives 0.13; 2.675, stored just below, gives 2.67), and no
// sign on a value that rounds to zero.
#pragma once

#include <string>
#include <string_view>

enum class Grouping {
    None,
    // The whole part in groups of three, as the language writes them
    // ("number.thousands_separator"): 199.997, 199,997.
    Thousands,
};

// For readers: the language's decimal mark ("number.decimal_point") and the
// typographic minus U+2212. From a million on (once rounded to `decimals`),
// three significant digits times a power of ten instead: 2,17 · 10⁹ (U+00B7
// between blanks, the exponent in superscript digits).
std::string FormatNumber(double value, int decimals, std::string_view language, Grouping grouping = Grouping::None);

// The digits FormatNumber writes for a value, the same in every language:
// below a million the whole part and `decimals` decimals; from a million on
// three significant digits ("2", "17") and the power of ten (9). What a
// language's plural rule reads of a count comes from here.
struct ShownDigits {
    bool negative = false;
    std::string whole;    // at least one digit
    std::string fraction; // the decimals shown, none for none
    int power = 0;        // the power of ten, 0 where none is shown
};
ShownDigits DigitsShown(double value, int decimals);

// For machines (SVG coordinates, data attributes): '.' and '-', in every language.
std::string FormatDecimal(double value, int decimals);
