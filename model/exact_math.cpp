#include "model/exact_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Only + - * /, sqrt and comparisons: every build rounds these the same.
// Error-free sums and products (Knuth's two-sum, Dekker's product by
// Veltkamp's split) carry the bits a result needs beyond one double; the
// series are Taylor's, taken far enough that their truncation stays far
// below the last bit.

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

double Abs(const double x)
{
    return x < 0.0 ? -x : x;
}

struct Pair {
    double hi;
    double lo;
};

// a + b = hi + lo exactly.
Pair TwoSum(const double a, const double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a * b = hi + lo exactly, for |a|, |b| well inside 2^995.
Pair TwoProduct(const double a, const double b)
{
    constexpr double Split = 134217729.0; // 2^27 + 1
    const double ca = Split * a;
    const double a1 = ca - (ca - a);
    const double a2 = a - a1;
    const double cb = Split * b;
    const double b1 = cb - (cb - b);
    const double b2 = b - b1;
    const double p = a * b;
    return {p, ((a1 * b1 - p) + a1 * b2 + a2 * b1) + a2 * b2};
}

// pi / 2 in three parts, the first two of 33 bits, so that n times either is
// exact for |n| < 2^20.
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double HalfPi1 = 0x1.921fb54400000p+0;
constexpr double HalfPi2 = 0x1.0b4611a600000p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double HalfPiHi = 0x1.921fb54442d18p+0;
constexpr double HalfPiLo = 0x1.1a62633145c07p-54;
constexpr double PiHi = 0x1.921fb54442d18p+1;
constexpr double PiLo = 0x1.1a62633145c07p-53;
// Adding and taking away 1.5 * 2^52 rounds to a whole number.
constexpr double Rounder = 0x1.8p52;
constexpr double LargestReduced = 0x1p50;

// x = n pi / 2 + (hi + lo), |hi + lo| <= about pi / 4; quadrant = n mod 4.
struct Reduced {
    Pair r;
    int quadrant;
};

Reduced Reduce(const double x)
{
    if (Abs(x) <= QuarterPi)
        return {{x, 0.0}, 0};
    const double n = (x * TwoOverPi + Rounder) - Rounder;
    const double r1 = x - n * HalfPi1; // exact
    const Pair s = TwoSum(r1, -(n * HalfPi2));
    const double lo = s.lo - n * HalfPi3;
    const double hi = s.hi + lo;
    return {{hi, lo - (hi - s.hi)}, static_cast<int>(static_cast<std::int64_t>(n) & 3)};
}

// 1 / k! for the odd and even k of the two series.
constexpr double InverseFactorial3 = 0x1.5555555555555p-3;
constexpr double InverseFactorial4 = 0x1.5555555555555p-5;
constexpr double InverseFactorial5 = 0x1.1111111111111p-7;
constexpr double InverseFactorial6 = 0x1.6c16c16c16c17p-10;
constexpr double InverseFactorial7 = 0x1.a01a01a01a01ap-13;
constexpr double InverseFactorial8 = 0x1.a01a01a01a01ap-16;
constexpr double InverseFactorial9 = 0x1.71de3a556c734p-19;
constexpr double InverseFactorial10 = 0x1.27e4fb7789f5cp-22;
constexpr double InverseFactorial11 = 0x1.ae64567f544e4p-26;
constexpr double InverseFactorial12 = 0x1.1eed8eff8d898p-29;
constexpr double InverseFactorial13 = 0x1.6124613a86d09p-33;
constexpr double InverseFactorial14 = 0x1.93974a8c07c9dp-37;
constexpr double InverseFactorial15 = 0x1.ae7f3e733b81fp-41;
constexpr double InverseFactorial16 = 0x1.ae7f3e733b81fp-45;
constexpr double InverseFactorial17 = 0x1.952c77030ad4ap-49;

// sin(hi + lo) for |hi| <= about pi / 4: the first left-out term, r^19 / 19!,
// is below 10^-19.
double SinNear0(const Pair r)
{
    const double z = r.hi * r.hi;
    // Estrin's scheme: the partial sums need not wait for each other, and
    // the light takes tens of thousands of these a picture.
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double p = ((InverseFactorial5 * z - InverseFactorial3) + z2 * (InverseFactorial9 * z - InverseFactorial7))
                   + z4
                         * ((InverseFactorial13 * z - InverseFactorial11)
                            + z2 * (InverseFactorial17 * z - InverseFactorial15));
    return r.hi + (r.hi * z * p + r.lo * (1.0 - 0.5 * z));
}

// cos(hi + lo) likewise (r^18 / 18! left out), with 1 - hi^2 / 2 in two
// parts: what the subtraction's rounding loses is added back last.
double CosNear0(const Pair r)
{
    const double z = r.hi * r.hi;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double q = ((InverseFactorial4 - InverseFactorial6 * z) + z2 * (InverseFactorial8 - InverseFactorial10 * z))
                   + z4 * ((InverseFactorial12 - InverseFactorial14 * z) + z2 * InverseFactorial16);
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    const double wLost = (1.0 - w) - half;
    return w + (wLost + (z2 * q - r.hi * r.lo));
}

// atan(k / 8) in two parts, k = 0 .. 8.
constexpr Pair AtanOfEighths[9] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(y / x) for 0 <= y <= x, x finite: atan(c) + atan(u), c = k / 8 the
// eighth nearest t = y / x and u = (t - c) / (1 + t c), |u| <= 1 / 16, by the
// series to u^13 (the first left-out term is below 10^-18 of u). Where the
// result is not much larger than u, u's own rounding would show: t and u are
// carried in two parts.
Pair AtanOfQuotient(const double y, const double x)
{
    const double t = y / x;
    const Pair tx = TwoProduct(t, x);
    const double tLost = ((y - tx.hi) - tx.lo) / x;
    const int k = static_cast<int>(t * 8.0 + 0.5);
    const double c = k / 8.0;
    const double numerator = t - c; // exact
    const Pair tc = TwoProduct(t, c);
    const Pair denominator = TwoSum(1.0, tc.hi);
    const double denominatorLost = denominator.lo + tc.lo;
    const double u = numerator / denominator.hi;
    const Pair ud = TwoProduct(u, denominator.hi);
    const double uLost = (((numerator - ud.hi) - ud.lo) + tLost - u * denominatorLost) / denominator.hi;
    const double v = u * u;
    double p = 1.0 / 13.0;
    p = p * v - 1.0 / 11.0;
    p = p * v + 1.0 / 9.0;
    p = p * v - 1.0 / 7.0;
    p = p * v + 1.0 / 5.0;
    p = p * v - 1.0 / 3.0;
    const Pair sum = TwoSum(AtanOfEighths[k].hi, u);
    return {sum.hi, sum.lo + (AtanOfEighths[k].lo + (u * v * p + uLost * (1.0 - v)))};
}

// hi + lo for a - b, a and b in two parts.
Pair Difference(const Pair a, const Pair b)
{
    const Pair s = TwoSum(a.hi, -b.hi);
    return {s.hi, s.lo + (a.lo - b.lo)};
}

} // namespace

SinCos ExactSinCos(const double x)
{
    if (!(Abs(x) < LargestReduced))
        return {Nan, Nan};
    if (x == 0.0)
        return {x, 1.0}; // sin(-0) = -0
    const Reduced reduced = Reduce(x);
    const double s = SinNear0(reduced.r);
    const double c = CosNear0(reduced.r);
    switch (reduced.quadrant) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

// One of the two series, as the quadrant asks.
double ExactSin(const double x)
{
    if (!(Abs(x) < LargestReduced))
        return Nan;
    if (x == 0.0)
        return x;
    const Reduced reduced = Reduce(x);
    const double v = reduced.quadrant % 2 == 0 ? SinNear0(reduced.r) : CosNear0(reduced.r);
    return reduced.quadrant < 2 ? v : -v;
}

double ExactCos(const double x)
{
    if (!(Abs(x) < LargestReduced))
        return Nan;
    const Reduced reduced = Reduce(x);
    const double v = reduced.quadrant % 2 == 0 ? CosNear0(reduced.r) : SinNear0(reduced.r);
    return reduced.quadrant == 0 || reduced.quadrant == 3 ? v : -v;
}

double ExactHypot(const double x, const double y)
{
    double big = Abs(x);
    double small = Abs(y);
    if (big < small) {
        const double t = big;
        big = small;
        small = t;
    }
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (big == Infinity || small == Infinity)
        return Infinity;
    if (!(small == small) || !(big == big))
        return Nan;
    // The smaller one's square would not reach the larger one's last bit.
    if (small == 0.0 || small < big * 0x1p-60)
        return big;
    // Squares inside the range, powers of 2 to scale with.
    double scale = 1.0;
    if (big > 0x1p500) {
        scale = 0x1p600;
        big *= 0x1p-600;
        small *= 0x1p-600;
    } else if (big < 0x1p-500) {
        scale = 0x1p-600;
        big *= 0x1p600;
        small *= 0x1p600;
    }
    const Pair b = TwoProduct(big, big);
    const Pair s = TwoProduct(small, small);
    const Pair sum = TwoSum(b.hi, s.hi);
    const double lo = sum.lo + (b.lo + s.lo);
    // One Newton step on the root of the sum in two parts.
    const double h = std::sqrt(sum.hi);
    const Pair hh = TwoProduct(h, h);
    const double correction = (((sum.hi - hh.hi) - hh.lo) + lo) / (2.0 * h);
    return (h + correction) * scale;
}

double ExactAtan2(const double y, const double x)
{
    if (!(x == x) || !(y == y))
        return Nan;
    const bool negative = std::signbit(y);
    // Only the quotient counts: near the largest doubles both are scaled
    // down by a power of two, exactly, so that the products on the way to
    // it cannot overflow.
    const double shrink = std::max(Abs(x), Abs(y)) > 0x1p900
                               && std::max(Abs(x), Abs(y)) < std::numeric_limits<double>::infinity()
                            ? 0x1p-600
                            : 1.0;
    const double ax = Abs(x) * shrink;
    const double ay = Abs(y) * shrink;
    Pair angle{0.0, 0.0};
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (ax == Infinity && ay == Infinity) {
        angle = {QuarterPi, 0x1.1a62633145c07p-55};
    } else if (ay == Infinity) {
        angle = {HalfPiHi, HalfPiLo};
    } else if (ax == Infinity) {
        angle = {0.0, 0.0};
    } else if (ay > ax) {
        // pi / 2 - atan(x / y).
        angle = Difference({HalfPiHi, HalfPiLo}, AtanOfQuotient(ax, ay));
    } else if (ax > 0.0) {
        angle = AtanOfQuotient(ay, ax);
    }
    if (std::signbit(x))
        angle = Difference({PiHi, PiLo}, angle);
    const double result = angle.hi + angle.lo;
    return negative ? -result : result;
}

double ExactAbs(const std::complex<double> z)
{
    return ExactHypot(z.real(), z.imag());
}

double ExactArg(const std::complex<double> z)
{
    return ExactAtan2(z.imag(), z.real());
}

double ExactNorm(const std::complex<double> z)
{
    return z.real() * z.real() + z.imag() * z.imag();
}

std::complex<double> ExactPolar(const double radius, const double angle)
{
    const SinCos f = ExactSinCos(angle);
    return {radius * f.cos, radius * f.sin};
}

std::complex<double> ExactSqrt(const std::complex<double> z)
{
    const double x = z.real();
    const double y = z.imag();
    if (x == 0.0 && y == 0.0)
        return {0.0, y};
    // |x| + |z| overflows near the largest doubles, and its half loses bits
    // below the smallest normals: there both parts are scaled by an even
    // power of two, exactly, and the root back by half of it.
    const double big = std::max(Abs(x), Abs(y));
    double in = 1.0;
    double out = 1.0;
    if (big > 0x1p900 && big < std::numeric_limits<double>::infinity()) {
        in = 0x1p-600;
        out = 0x1p300;
    } else if (big < 0x1p-900) {
        in = 0x1p600;
        out = 0x1p-300;
    }
    const double w = std::sqrt((Abs(x * in) + ExactHypot(x * in, y * in)) * 0.5) * out;
    if (x >= 0.0)
        return {w, y / (2.0 * w)};
    return {Abs(y) / (2.0 * w), std::signbit(y) ? -w : w};
}

std::complex<double> ExactDivide(const std::complex<double> a, const std::complex<double> b)
{
    const double c = b.real();
    const double d = b.imag();
    if (Abs(c) >= Abs(d)) {
        const double r = d / c;
        const double denominator = c + d * r;
        return {(a.real() + a.imag() * r) / denominator, (a.imag() - a.real() * r) / denominator};
    }
    const double r = c / d;
    const double denominator = c * r + d;
    return {(a.real() * r + a.imag()) / denominator, (a.imag() * r - a.real()) / denominator};
}
