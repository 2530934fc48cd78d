// The light's own sin, cos, hypot, atan2 and complex functions against long
// double (64 bits or more of mantissa, the C library's, independent of
// them): within one ulp of the double nearest the true value over the ranges
// the light uses, and the IEEE special cases where they matter.
#include "model/exact_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// |got - exact| in units of the last place of the double nearest exact.
double UlpsOff(const double got, const long double exact)
{
    // The rounded value only sets the size of the unit. The error is still taken from the
    // unrounded one, so a correctly rounded result scores at most about 0.5, not 0.
    const double nearest = static_cast<double>(exact);
    // A true value that rounds to zero leaves no useful unit: a zero of either sign passes,
    // anything else counts as infinitely far off.
    if (nearest == 0.0)
        return got == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    // The unit is the gap to the next double away from zero, for example 2^-52 at 1.0, whatever
    // the sign of the value.
    const double ulp = std::nextafter(std::fabs(nearest), std::numeric_limits<double>::infinity()) - std::fabs(nearest);
    // Subtracting as long double keeps the part of the error that a double would round away.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// With fewer bits the reference would carry rounding errors as large as those being measured, so
// the tests that compare against long double skip themselves. Those with fixed expected values run
// everywhere.
bool WideLongDouble()
{
    return std::numeric_limits<long double>::digits >= 64;
}

// Doubles spread evenly over [lo, hi].
std::vector<double> Spread(const double lo, const double hi, const int count, const std::uint64_t seed)
{
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(seed);
    std::vector<double> values;
    // The shift leaves 53 random bits, all a double can hold, and 2^-53 turns them into an exact
    // fraction from 0 up to but not including 1.
    for (int i = 0; i < count; ++i)
        values.push_back(lo + (hi - lo) * (static_cast<double>(random() >> 11) * 0x1p-53));
    return values;
}

struct ArgumentRange {
    std::string name;
    std::vector<double> values;
};

// The last two ranges hold positive values only; the test runs every range with both signs.
std::vector<ArgumentRange> SineRanges()
{
    std::vector<double> nearHalfTurns;
    // The nearest doubles to whole multiples of pi / 2, where reduction
    // cancels most bits.
    for (const double n : {1.0, 2.0, 3.0, 4.0, 7.0, 100.0, 355.0, 1000.0, 31416.0, 100000.0, 1000001.0}) {
        // The product is formed in long double and rounded once at the end. For n = 1 this gives
        // the double nearest pi / 2, whose cosine is only about 6e-17, so an error in the
        // reduction would show in full.
        const double x = static_cast<double>(n * std::numbers::pi_v<long double> / 2.0L);
        // Besides x itself this adds neighbours a few units of the last place away, where nearly
        // all leading bits still cancel.
        for (const double step : {0.0, 1.0, -1.0, 3.0})
            nearHalfTurns.push_back(x + step * std::nextafter(x, 2.0 * x) - step * x);
    }
    // From the smallest subnormal up to 1e-9 the sine rounds to x itself, as x^2 / 6 is below half
    // a unit. At 3e-5 that term is about 1.5e-10 and has to be computed.
    std::vector<double> tiny{0x1p-1074, 1e-300, 1e-20, 1e-9, 3e-5};
    return {
        {"within a quarter turn", Spread(-0.7854, 0.7854, 20000, 1)},
        {"the kernels' phases", Spread(-20.0, 20.0, 20000, 2)},
        {"the light's path phases", Spread(-3000.0, 3000.0, 20000, 3)},
        {"large phases", Spread(-1.6e6, 1.6e6, 20000, 4)},
        {"near multiples of pi / 2", nearHalfTurns},
        {"tiny", tiny},
    };
}

TEST(ExactSinCos, WithinOneUlpOverTheLightsPhases)
{
    if (!WideLongDouble())
        GTEST_SKIP() << "long double is no wider than double here";
    for (const ArgumentRange& range : SineRanges()) {
        double worstSin = 0.0;
        double worstCos = 0.0;
        for (const double sign : {1.0, -1.0}) {
            for (const double v : range.values) {
                const double x = sign * v;
                const SinCos f = ExactSinCos(x);
                worstSin = std::max(worstSin, UlpsOff(f.sin, std::sin(static_cast<long double>(x))));
                worstCos = std::max(worstCos, UlpsOff(f.cos, std::cos(static_cast<long double>(x))));
                // The joint function and the single ones must agree exactly, not just within the
                // bound, so a caller may use either without changing a result.
                ASSERT_EQ(f.sin, ExactSin(x));
                ASSERT_EQ(f.cos, ExactCos(x));
            }
        }
        // Checked once per range on the worst value, so a failure names the range instead of
        // reporting thousands of arguments.
        EXPECT_LT(worstSin, 1.0) << range.name;
        EXPECT_LT(worstCos, 1.0) << range.name;
    }
}

TEST(ExactSinCos, SpecialArguments)
{
    EXPECT_EQ(ExactSin(0.0), 0.0);
    // Equality treats 0.0 and -0.0 as the same, so the sign of zero needs a check of its own.
    EXPECT_TRUE(std::signbit(ExactSin(-0.0)));
    EXPECT_EQ(ExactCos(0.0), 1.0);
    EXPECT_EQ(ExactCos(-0.0), 1.0);
    // The smallest subnormal must come back unchanged, not flushed to zero.
    EXPECT_EQ(ExactSin(0x1p-1074), 0x1p-1074);
    for (const double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(ExactSin(x))) << x;
        EXPECT_TRUE(std::isnan(ExactCos(x))) << x;
    }
}

TEST(ExactHypot, WithinOneUlpWithoutOverflowOrUnderflow)
{
    if (!WideLongDouble())
        GTEST_SKIP() << "long double is no wider than double here";
    std::mt19937_64 random(5);
    double worst = 0.0;
    for (int i = 0; i < 20000; ++i) {
        // Mantissas in [1, 2), exponents of both from -1000 to 1000 and
        // close to each other half of the time.
        const int e = static_cast<int>(random() % 2001) - 1000;
        const int f = i % 2 == 0 ? e + static_cast<int>(random() % 9) - 4 : static_cast<int>(random() % 2001) - 1000;
        // At these exponents the result is still an ordinary double, but the plain squares are
        // not: 2^1000 squared overflows and 2^-1000 squared vanishes.
        const double x = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53, e);
        const double y = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53, std::clamp(f, -1020, 1020));
        const long double exact = std::hypot(static_cast<long double>(x), static_cast<long double>(y));
        // The negated y checks that only magnitudes count.
        worst = std::max(worst, UlpsOff(ExactHypot(x, -y), exact));
    }
    EXPECT_LT(worst, 1.0);

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An infinite side wins even over a NaN, while a NaN beside a finite side stays NaN. The
    // 3e-320 row keeps both sides and the result subnormal.
    const struct {
        double x, y, expected;
    } cases[] = {
        {3.0, 4.0, 5.0},          {0.0, 0.0, 0.0}, {-0.0, 2.5, 2.5}, {1e300, 1e300, 1.4142135623730951e300},
        {3e-320, 4e-320, 5e-320}, {inf, nan, inf}, {nan, -inf, inf}, {1.0, 1e-30, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactHypot(c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_TRUE(std::isnan(ExactHypot(nan, 1.0)));
}

TEST(ExactAtan2, WithinOneUlpInEveryQuadrant)
{
    if (!WideLongDouble())
        GTEST_SKIP() << "long double is no wider than double here";
    std::mt19937_64 random(6);
    double worst = 0.0;
    for (int i = 0; i < 40000; ++i) {
        // Only x is scaled, by 2^-20 to 2^20, so the angles run from nearly flat to nearly
        // upright. Both coordinates start in [-1, 1), which reaches all four quadrants.
        const double scale = std::ldexp(1.0, static_cast<int>(random() % 41) - 20);
        const double x = (static_cast<double>(random() >> 11) * 0x1p-52 - 1.0) * scale;
        const double y = static_cast<double>(random() >> 11) * 0x1p-52 - 1.0;
        const long double exact = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
        worst = std::max(worst, UlpsOff(ExactAtan2(y, x), exact));
    }
    EXPECT_LT(worst, 1.0);

    const double pi = std::numbers::pi;
    const double inf = std::numeric_limits<double>::infinity();
    // The signs of zeros choose the side of the cut along the negative x axis: y = 0.0 gives pi, y
    // = -0.0 gives -pi. Two infinities count as a diagonal.
    const struct {
        double y, x, expected;
    } cases[] = {
        {0.0, 1.0, 0.0},        {0.0, -1.0, pi},
        {-0.0, -1.0, -pi},      {0.0, -0.0, pi},
        {2.0, 0.0, pi / 2},     {-2.0, 0.0, -pi / 2},
        {1.0, 1.0, pi / 4},     {1.0, -1.0, 3 * pi / 4},
        {inf, inf, pi / 4},     {-inf, -inf, -3 * pi / 4},
        {1.0, inf, 0.0},        {1.0, -inf, pi},
        {1e308, 1e308, pi / 4}, {-1e308, -1e308, -3 * pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactAtan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
    // Near the largest doubles as well as near 1: the quotient is what counts.
    for (const double scale : {1e300, 1.7e308}) {
        // Halving is exact, so the quotient is 1/2 at both scales. At 1.7e308 even the sum of the
        // two arguments would overflow.
        const long double exact = std::atan2(1.0L, 2.0L);
        EXPECT_LT(UlpsOff(ExactAtan2(0.5 * scale, scale), exact), 1.0) << scale;
    }
    EXPECT_TRUE(std::signbit(ExactAtan2(-0.0, 1.0)));
    EXPECT_TRUE(std::isnan(ExactAtan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));
}

TEST(ExactComplex, RootQuotientAndPolarAgainstLongDouble)
{
    if (!WideLongDouble())
        GTEST_SKIP() << "long double is no wider than double here";
    using Wide = std::complex<long double>;
    std::mt19937_64 random(7);
    const auto draw = [&random] {
        return std::ldexp(static_cast<double>(random() >> 11) * 0x1p-52 - 1.0, static_cast<int>(random() % 21) - 10);
    };
    double worstRoot = 0.0;
    double worstQuotient = 0.0;
    double worstPolar = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const std::complex<double> a(draw(), draw());
        const std::complex<double> b(draw(), draw());
        const Wide wa(a.real(), a.imag());
        const Wide wb(b.real(), b.imag());
        // Each part within a few ulps of the larger part.
        const auto off = [](const std::complex<double> got, const Wide exact) {
            // The larger part sets the unit for both, since cancellation can leave the smaller one
            // with few correct bits of its own.
            const double size = static_cast<double>(std::max(std::fabs(exact.real()), std::fabs(exact.imag())));
            const double ulp = std::nextafter(size, std::numeric_limits<double>::infinity()) - size;
            return static_cast<double>(
                std::max(std::fabs(got.real() - exact.real()), std::fabs(got.imag() - exact.imag())) / ulp);
        };
        worstRoot = std::max(worstRoot, off(ExactSqrt(a), std::sqrt(wa)));
        worstQuotient = std::max(worstQuotient, off(ExactDivide(a, b), wa / wb));
        // The real part stays within 1024 in size, so the angle reaches up to 40960 radians,
        // thousands of turns.
        const double angle = 40.0 * a.real();
        worstPolar = std::max(worstPolar,
                              off(ExactPolar(b.real(), angle),
                                  std::polar(static_cast<long double>(b.real()), static_cast<long double>(angle))));
        // These must match their building blocks exactly; the angle takes the imaginary part
        // first.
        ASSERT_EQ(ExactAbs(a), ExactHypot(a.real(), a.imag()));
        ASSERT_EQ(ExactArg(a), ExactAtan2(a.imag(), a.real()));
        ASSERT_EQ(ExactNorm(a), a.real() * a.real() + a.imag() * a.imag());
        // The principal root: the right half plane, the sign of the imaginary part kept.
        const std::complex<double> root = ExactSqrt(a);
        ASSERT_GE(root.real(), 0.0);
        ASSERT_EQ(std::signbit(root.imag()), std::signbit(a.imag()));
    }
    EXPECT_LT(worstRoot, 2.0);
    EXPECT_LT(worstQuotient, 3.0);
    EXPECT_LT(worstPolar, 2.0);
    // On the negative real axis the sign of the zero imaginary part picks the root, 2i or -2i.
    EXPECT_EQ(ExactSqrt({-4.0, 0.0}), std::complex<double>(0.0, 2.0));
    EXPECT_EQ(ExactSqrt({-4.0, -0.0}), std::complex<double>(0.0, -2.0));
    EXPECT_EQ(ExactSqrt({0.0, 0.0}), std::complex<double>(0.0, 0.0));
    EXPECT_EQ(ExactDivide({1.0, 0.0}, {0.0, 2.0}), std::complex<double>(0.0, -0.5));
}

// Roots worked out by hand, where |x| + |z| overflows or its half falls
// below the smallest subnormal: (3 + i)^2 = 8 + 6i, (1 + 3i)^2 = -8 + 6i,
// (4 - i)^2 = 15 - 8i (whose |z| is beyond the largest double), scaled by
// 2^1020; sqrt(2^1023) = sqrt(2) 2^511; sqrt(i 2^-1074) = sqrt(2) 2^-538 (1 + i)
// and sqrt(-3i 2^-1074) = sqrt(1.5) 2^-537 (1 - i). sqrt(2) and sqrt(1.5)
// to the double nearest, from a 60-digit decimal root.
TEST(ExactComplex, RootNearTheLargestAndTheSmallestDoubles)
{
    constexpr double Sqrt2 = 0x1.6a09e667f3bcdp+0;
    constexpr double Sqrt1_5 = 0x1.3988e1409212ep+0;
    // Even powers of two halve exactly under the root, so 2^1020 becomes 2^510. In the first row
    // |x| + |z| is 8 + 10 = 18 times 2^1020, past the limit of 16 times 2^1020.
    const struct {
        double x, y, re, im;
    } cases[] = {
        {8 * 0x1p1020, 6 * 0x1p1020, 3 * 0x1p510, 0x1p510},
        {-8 * 0x1p1020, 6 * 0x1p1020, 0x1p510, 3 * 0x1p510},
        {15 * 0x1p1020, -8 * 0x1p1020, 4 * 0x1p510, -0x1p510},
        {0x1p1023, 0.0, Sqrt2 * 0x1p511, 0.0},
        {-0x1p1023, -0.0, 0.0, -Sqrt2 * 0x1p511},
        {0.0, 0x1p-1074, Sqrt2 * 0x1p-538, Sqrt2 * 0x1p-538},
        {0.0, -3 * 0x1p-1074, Sqrt1_5 * 0x1p-537, -Sqrt1_5 * 0x1p-537},
        {8 * 0x1p-1074, 6 * 0x1p-1074, 3 * 0x1p-537, 0x1p-537},
        {0x1p-1022, 0.0, 0x1p-511, 0.0},
    };
    for (const auto& c : cases) {
        const std::complex<double> root = ExactSqrt({c.x, c.y});
        // The part computed by a division may be one rounding off.
        EXPECT_LE(UlpsOff(root.real(), c.re), 1.0) << c.x << ", " << c.y << " gives " << root;
        // Where the expected part is zero, only a zero passes, as no rounding is allowed for
        // there.
        EXPECT_LE(UlpsOff(root.imag(), c.im), 1.0) << c.x << ", " << c.y << " gives " << root;
        // The distance above ignores the sign of a zero, so the rows with a zero imaginary part
        // rely on this check.
        EXPECT_EQ(std::signbit(root.imag()), std::signbit(c.im)) << c.x << ", " << c.y;
    }
}

} // namespace
