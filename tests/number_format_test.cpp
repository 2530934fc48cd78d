// The one number format: nearest decimal to the double's exact value, exact
// ties away from zero (as JavaScript's toFixed), the language's decimal mark,
// U+2212 for minus and no sign on a value that rounds to zero.
#include "words/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct Case {
    double value;
    int decimals;
    const char* german;
    const char* english;
    const char* plain;
};

// The doubles' exact values were worked out with Python's decimal module:
// 0.125 and 0.375 are exact ties, 2.675, 1.005, 0.285 and 9.995 lie just
// below the tie, 2.5 and -2.5 are ties at whole numbers.
const Case Cases[] = {
    {0.125, 2, "0,13", "0.13", "0.13"},
    {0.375, 2, "0,38", "0.38", "0.38"},
    {2.675, 2, "2,67", "2.67", "2.67"},
    {1.005, 2, "1,00", "1.00", "1.00"},
    {0.285, 2, "0,28", "0.28", "0.28"},
    {0.2851, 2, "0,29", "0.29", "0.29"},
    {2.5, 0, "3", "3", "3"},
    {-2.5, 0, "\u22123", "\u22123", "-3"},
    {-0.125, 2, "\u22120,13", "\u22120.13", "-0.13"},
    {-0.004, 2, "0,00", "0.00", "0.00"},
    {-0.0, 1, "0,0", "0.0", "0.0"},
    {9.995, 2, "9,99", "9.99", "9.99"},
    {9.9951, 2, "10,00", "10.00", "10.00"},
    {0.411080, 6, "0,411080", "0.411080", "0.411080"},
    {32.78738, 4, "32,7874", "32.7874", "32.7874"},
    {394.0, 0, "394", "394", "394"},
    {1e20, 1, "1,00 \u00b7 10\u00b2\u2070", "1.00 \u00b7 10\u00b2\u2070", "100000000000000000000.0"},
    {5e-324, 17, "0,00000000000000000", "0.00000000000000000", "0.00000000000000000"},
    // Times 100 each gives an exact half in floating point, yet the exact
    // value lies below the tie (0.015, 0.024999999999999998, -0.045) or
    // above it (0.025): the product alone would round them wrongly.
    {0.015, 2, "0,01", "0.01", "0.01"},
    {0.024999999999999998, 2, "0,02", "0.02", "0.02"},
    {0.025, 2, "0,03", "0.03", "0.03"},
    {-0.045, 2, "\u22120,04", "\u22120.04", "-0.04"},
};

TEST(NumberFormat, RoundsTheExactValueWithTiesAwayFromZero)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals, "de"), c.german) << c.value;
        EXPECT_EQ(FormatNumber(c.value, c.decimals, "en"), c.english) << c.value;
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.plain) << c.value;
    }
}

// From a million on, once rounded to the decimals asked for: three
// significant digits of the exact value (ties away from zero) times a power
// of ten; a machine's number keeps every digit.
struct Written {
    double value;
    int decimals;
    Grouping grouping;
    const char* german;
    const char* english;
};

const Written Large[] = {
    {999999.0, 0, Grouping::None, "999999", "999999"},
    {999999.49, 0, Grouping::None, "999999", "999999"},
    {999999.5, 0, Grouping::None, "1,00 \u00b7 10\u2076", "1.00 \u00b7 10\u2076"},
    {999999.996, 2, Grouping::None, "1,00 \u00b7 10\u2076", "1.00 \u00b7 10\u2076"},
    {1e6, 0, Grouping::None, "1,00 \u00b7 10\u2076", "1.00 \u00b7 10\u2076"},
    {2.17e9, 0, Grouping::None, "2,17 \u00b7 10\u2079", "2.17 \u00b7 10\u2079"},
    // 2185000000 is an exact tie: away from zero, not to the even 2,18.
    {2185000000.0, 0, Grouping::None, "2,19 \u00b7 10\u2079", "2.19 \u00b7 10\u2079"},
    {2184999999.0, 0, Grouping::None, "2,18 \u00b7 10\u2079", "2.18 \u00b7 10\u2079"},
    {9995000.0, 0, Grouping::None, "1,00 \u00b7 10\u2077", "1.00 \u00b7 10\u2077"},
    {-1234567.0, 2, Grouping::None, "\u22121,23 \u00b7 10\u2076", "\u22121.23 \u00b7 10\u2076"},
    // The ray chart's height at the start settings after 20 round trips.
    {202598418276111771238400.0, 2, Grouping::None, "2,03 \u00b7 10\u00b2\u00b3", "2.03 \u00b7 10\u00b2\u00b3"},
    {1.7976931348623157e308, 0, Grouping::None, "1,80 \u00b7 10\u00b3\u2070\u2078", "1.80 \u00b7 10\u00b3\u2070\u2078"},
    {0.0, 0, Grouping::Thousands, "0", "0"},
    {999.0, 0, Grouping::Thousands, "999", "999"},
    {1000.0, 0, Grouping::Thousands, "1.000", "1,000"},
    {199997.0, 0, Grouping::Thousands, "199.997", "199,997"},
    {-1234.5, 1, Grouping::Thousands, "\u22121.234,5", "\u22121,234.5"},
    {1234567.0, 0, Grouping::Thousands, "1,23 \u00b7 10\u2076", "1.23 \u00b7 10\u2076"},
    {1234.0, 0, Grouping::None, "1234", "1234"},
};

TEST(NumberFormat, WritesLargeNumbersInPowersOfTenAndGroupsThousandsWhereAsked)
{
    for (const Written& c : Large) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals, "de", c.grouping), c.german) << c.value;
        EXPECT_EQ(FormatNumber(c.value, c.decimals, "en", c.grouping), c.english) << c.value;
    }
    EXPECT_EQ(FormatDecimal(2.17e9, 0), "2170000000");
}

TEST(NumberFormat, RefusesWhatItCannotWrite)
{
    EXPECT_THROW(FormatDecimal(std::numeric_limits<double>::quiet_NaN(), 2), std::invalid_argument);
    EXPECT_THROW(FormatDecimal(std::numeric_limits<double>::infinity(), 2), std::invalid_argument);
    EXPECT_THROW(FormatDecimal(1.0, -1), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.0, 2, "qx"), std::out_of_range);
}

} // namespace
