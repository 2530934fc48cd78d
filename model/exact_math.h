// The light's own sine, cosine, hypot, arctangent and complex functions,
// made of + - * / and sqrt alone, which IEEE rounds exactly: the C libraries
// of the native build (glibc) and of the WebAssembly build (musl) round some
// results the other way, and near a mirror the light's Huygens sums cancel so
// strongly that one such bit shows as a grey level. Each result is within
// about one ulp of the true value (the test checks them against long double),
// and the same bits in every build.
#pragma once

#include <complex>

struct SinCos {
    double sin;
    double cos;
};

// Accurate for |x| up to 2^20 pi / 2 (about 1.6 million radians); beyond
// that the reduction by pi / 2 loses bits, though every build still agrees.
// NaN, infinity and |x| of 2^50 or more give NaN.
SinCos ExactSinCos(double x);
double ExactSin(double x);
double ExactCos(double x);

// sqrt(x^2 + y^2) without overflow or underflow on the way.
double ExactHypot(double x, double y);
// The angle of (x, y) in -pi .. pi, as atan2(y, x).
double ExactAtan2(double y, double x);

// The complex functions of <complex> the light needs, on these alone (and
// Smith's division, where the libraries' algorithms differ too).
double ExactAbs(std::complex<double> z);
double ExactArg(std::complex<double> z);
// |z|^2 as re^2 + im^2 (one library takes it as abs(z) squared).
double ExactNorm(std::complex<double> z);
std::complex<double> ExactPolar(double radius, double angle);
// The principal root, Re >= 0.
std::complex<double> ExactSqrt(std::complex<double> z);
std::complex<double> ExactDivide(std::complex<double> a, std::complex<double> b);
