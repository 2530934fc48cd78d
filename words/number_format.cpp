#include "words/number_format.h"

#include "words/catalogue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Digits = ShownDigits;

// Prints |value| with `places` decimals (correctly rounded by the C library).
std::string Printed(const double value, const int places)
{
    std::string text(2 + 309 + 1 + static_cast<std::size_t>(places) + 1, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*f", places, std::fabs(value));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Most numbers lie far from a tie. Scaled by 10^decimals (exact) in one
// multiplication, whose rounding moves the product by half an ulp at most, a
// product more than an ulp away from the midpoint between two integers
// rounds as the exact value does, and its integer gives the digits without
// printing the value's binary expansion. Nothing where that is not sure.
std::optional<Digits> RoundedQuickly(const double value, const int decimals)
{
    constexpr double Exact = 4503599627370496.0; // 2^52: the fraction is exact below
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < Exact))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    const double ulp = std::nextafter(scaled, Exact) - scaled;
    if (std::fabs(fraction - 0.5) <= ulp)
        return std::nullopt;
    const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    std::string kept = std::to_string(rounded);
    if (kept.size() <= static_cast<std::size_t>(decimals))
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    Digits digits;
    digits.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    digits.fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    digits.negative = std::signbit(value) && rounded != 0;
    return digits;
}

Digits Rounded(const double value, const int decimals)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("cannot write a number that is not finite");
    if (decimals < 0 || decimals > 17)
        throw std::invalid_argument("decimals must be 0 to 17");
    if (std::optional<Digits> quick = RoundedQuickly(value, decimals))
        return *quick;
    // Twenty more places decide the rounding unless they read 5000...0, which
    // the C library may have rounded to from either side: then the exact
    // value, whose 1074 binary places need at most as many decimal ones.
    constexpr int Guard = 20;
    constexpr int Exact = 1074;
    std::string text = Printed(value, decimals + Guard);
    if (text.compare(text.size() - Guard, Guard, "5" + std::string(Guard - 1, '0')) == 0)
        text = Printed(value, Exact);

    const std::size_t point = text.find('.');
    std::string kept = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    const std::string_view rest = std::string_view(text).substr(point + 1 + static_cast<std::size_t>(decimals));
    // Ties (a 5 and nothing after it) go away from zero, as on the page.
    if (!rest.empty() && rest.front() >= '5') {
        std::size_t at = kept.size();
        while (at > 0 && kept[at - 1] == '9')
            kept[--at] = '0';
        if (at == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[at - 1];
    }
    Digits digits;
    digits.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    digits.fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    digits.negative = std::signbit(value) && kept.find_first_not_of('0') != std::string::npos;
    return digits;
}

std::string Joined(const Digits& digits, const std::string_view minus, const std::string_view point,
                   const std::string_view separator = {})
{
    std::string text = digits.negative ? std::string(minus) : std::string();
    std::string whole = digits.whole;
    if (!separator.empty())
        for (std::size_t at = whole.size(); at > 3; at -= 3)
            whole.insert(at - 3, separator);
    text += whole;
    if (!digits.fraction.empty()) {
        text += point;
        text += digits.fraction;
    }
    return text;
}

// A reader loses count of seven digits and more: from a million on, a number
// is three significant digits times a power of ten, 2,17 · 10⁹, rounded from
// the double's exact value, a tie away from zero as everywhere.
constexpr std::size_t PowerFrom = 7;

std::string Superscript(const int exponent)
{
    static constexpr std::string_view Raised[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                  "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text;
    for (const char digit : std::to_string(exponent))
        text += Raised[digit - '0'];
    return text;
}

// Three significant digits of |value| (at least a million) and their power of ten.
ShownDigits InPowerOfTen(const double value)
{
    constexpr int Exact = 1074;
    const std::string text = Printed(value, Exact);
    const std::size_t dot = text.find('.');
    int exponent = static_cast<int>(dot) - 1;
    std::string kept = text.substr(0, 3);
    const std::string rest = text.substr(3, dot - 3) + text.substr(dot + 1);
    if (rest.front() >= '5') {
        std::size_t at = kept.size();
        while (at > 0 && kept[at - 1] == '9')
            kept[--at] = '0';
        if (at == 0) {
            kept = "100";
            ++exponent;
        } else {
            ++kept[at - 1];
        }
    }
    return {std::signbit(value), kept.substr(0, 1), kept.substr(1), exponent};
}

} // namespace

ShownDigits DigitsShown(const double value, const int decimals)
{
    const Digits digits = Rounded(value, decimals);
    return digits.whole.size() >= PowerFrom ? InPowerOfTen(value) : digits;
}

std::string FormatNumber(const double value, const int decimals, const std::string_view language,
                         const Grouping grouping)
{
    const ShownDigits digits = DigitsShown(value, decimals);
    const std::string_view point = Word(language, "number.decimal_point");
    if (digits.power != 0)
        return Joined(digits, "\u2212", point) + " \u00b7 10" + Superscript(digits.power);
    return Joined(digits, "\u2212", point,
                  grouping == Grouping::Thousands ? Word(language, "number.thousands_separator") : "");
}

std::string FormatDecimal(const double value, const int decimals)
{
    return Joined(Rounded(value, decimals), "-", ".");
}
