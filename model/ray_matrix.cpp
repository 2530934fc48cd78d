/*
 * Turns a stability readout into ray matrices and follows a paraxial ray with them. The readout's
 * distance and radii give the half trip, which the round trip extends by the way back; powers of
 * the round trip then give the heights at the left mirror, each worked out from the start rather
 * than from the trip before.
 */
#include "model/ray_matrix.h"

#include <cmath>

namespace {

RayMatrix Scaled(const RayMatrix& m, const double s)
{
    return {m.a * s, m.b * s, m.c * s, m.d * s};
}

RayMatrix Sum(const RayMatrix& x, const RayMatrix& y)
{
    return {x.a + y.a, x.b + y.b, x.c + y.c, x.d + y.d};
}

constexpr RayMatrix Identity{};

RayMatrix MirrorOf(const std::optional<std::int32_t>& centre, const float radius)
{
    // A missing centre is what marks a flat mirror; the radius still holds the slider's value then
    // and must not be used.
    return centre ? CurvedMirror(static_cast<double>(radius)) : FlatMirror;
}

} // namespace

RayMatrix operator*(const RayMatrix& left, const RayMatrix& right)
{
    return {left.a * right.a + left.b * right.c, left.a * right.b + left.b * right.d,
            left.c * right.a + left.d * right.c, left.c * right.b + left.d * right.d};
}

RayMatrix Propagation(const double length)
{
    return {1.0, length, 0.0, 1.0};
}

RayMatrix CurvedMirror(const double radius)
{
    return {1.0, 0.0, -2.0 / radius, 1.0};
}

RayMatrix HalfTrip(const Stability& s)
{
    return MirrorOf(s.rightCentre, s.rightRadius) * Propagation(s.distance);
}

RayMatrix RoundTrip(const Stability& s)
{
    // The rightmost factor acts on the ray first, so the half trip stands last.
    return MirrorOf(s.leftCentre, s.leftRadius) * Propagation(s.distance) * HalfTrip(s);
}

RayMatrix RepeatedPower(const RayMatrix& m, const int n)
{
    RayMatrix power = Identity;
    for (int i = 0; i < n; ++i)
        power = power * m;
    return power;
}

RayMatrix PowerOf(const RayMatrix& m, const int n)
{
    const double half = (m.a + m.d) / 2.0;
    // At |half| = 1 the divisor below, sin(phi) or sinh(psi), would be zero.
    if (n < 2 || std::abs(half) == 1.0)
        return RepeatedPower(m, n);
    const double k = static_cast<double>(n);
    if (std::abs(half) < 1.0) {
        // The ray turns by the angle phi each round trip.
        const double phi = std::acos(half);
        // For a trace of 0, phi is pi / 2, and n = 2 gives -I.
        return Scaled(Sum(Scaled(m, std::sin(k * phi)), Scaled(Identity, -std::sin((k - 1.0) * phi))),
                      1.0 / std::sin(phi));
    }
    const double psi = std::acosh(std::abs(half));
    if (half > 0.0)
        return Scaled(Sum(Scaled(m, std::sinh(k * psi)), Scaled(Identity, -std::sinh((k - 1.0) * psi))),
                      1.0 / std::sinh(psi));
    // A + D < -2: the height changes sign every round trip as it grows.
    const double sign = n % 2 == 1 ? 1.0 : -1.0;
    // For n = 2 the sign is -1, which gives (A + D) m - I, the square of a matrix of determinant
    // 1.
    return Scaled(Sum(Scaled(m, std::sinh(k * psi)), Scaled(Identity, std::sinh((k - 1.0) * psi))),
                  sign / std::sinh(psi));
}

std::vector<double> ParaxialLeftHeights(const Stability& stability, const double h, const int roundTrips)
{
    const RayMatrix m = RoundTrip(stability);
    std::vector<double> heights;
    for (int n = 0; n <= roundTrips; ++n)
        heights.push_back(PowerOf(m, n).a * h); // the start has no angle
    return heights;
}
