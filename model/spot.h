// The light's spot on a mirror, seen face-on: the intensity of the
// Hermite-Gauss mode TEM m,n over the mirror's disc.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int MaxTemIndex = 3; // m and n run 0 .. 3

struct TemIndices {
    int m = 0; // across (x)
    int n = 0; // up (y)

    bool operator==(const TemIndices&) const = default;
};

// H0 = 1, H1 = 2u, H2 = 4u^2 - 2, H3 = 8u^3 - 12u; k outside 0 .. 3 throws std::invalid_argument.
double Hermite(int k, double u);

// Hm(sqrt2 x / w)^2 Hn(sqrt2 y / w)^2 exp(-2 (x^2 + y^2) / w^2).
double SpotIntensity(TemIndices tem, double w, double x, double y);

// The red level of every pixel of a size x size picture of the mirror, rows
// top-down: round(255 I / Imax) inside the rim (the circle of radius size / 2
// about the centre), -1 outside it. Pixel (i, j) has its centre at
// x = i + 0.5 - size / 2, y = size / 2 - (j + 0.5).
std::vector<std::int16_t> SpotLevels(std::int32_t size, double w, TemIndices tem);
