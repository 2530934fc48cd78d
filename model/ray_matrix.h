// The paraxial ray through the resonator: the round trip as a 2 x 2 matrix
// acting on (height, angle) at the left mirror, and its powers.
#pragma once

#include "model/stability.h"

#include <vector>

struct RayMatrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
};

RayMatrix operator*(const RayMatrix& left, const RayMatrix& right);

RayMatrix Propagation(double length);
// A mirror of radius R as a lens of focal length R / 2; flat: R = infinity.
RayMatrix CurvedMirror(double radius);
inline constexpr RayMatrix FlatMirror{};

// From just after the left mirror round to just after it again: propagate L,
// the right mirror, propagate L, the left mirror.
RayMatrix RoundTrip(const Stability& stability);
// The way out alone: propagate L, the right mirror.
RayMatrix HalfTrip(const Stability& stability);

// M^n by n - 1 products (n >= 0; M^0 = I).
RayMatrix RepeatedPower(const RayMatrix& m, int n);
// M^n for a matrix of determinant 1 from its trace: Sylvester's theorem with
// the round-trip angle where |A + D| < 2, its hyperbolic forms beyond; at
// the margin |A + D| = 2 by repeated products.
RayMatrix PowerOf(const RayMatrix& m, int n);

// The paraxial heights at the left mirror after n = 0 .. roundTrips round
// trips of a ray starting there at height h parallel to the axis.
std::vector<double> ParaxialLeftHeights(const Stability& stability, double h, int roundTrips);
