#include "model/mode.h"

#include <cmath>
#include <numbers>

double FieldWavelength()
{
    return 4.0 * std::numbers::pi;
}

std::optional<GaussianMode> FundamentalMode(const Stability& stability)
{
    if (stability.verdict != StabilityVerdict::Stable)
        return std::nullopt;

    const double g1 = stability.g1;
    const double g2 = stability.g2;
    const double L = stability.distance;
    const double p = stability.product;
    // Never 0 in the stable range: |g1 + g2| >= 2 sqrt(g1 g2) > 2 g1 g2.
    const double d = g1 + g2 - 2.0 * p;
    const double lambda = FieldWavelength();
    const double scale = lambda * L / std::numbers::pi;

    GaussianMode mode;
    mode.wavelength = lambda;
    mode.waistRadius = std::sqrt(scale * std::sqrt(p * (1.0 - p)) / std::abs(d));
    mode.waistPosition = L * g2 * (1.0 - g1) / d;
    mode.rayleighLength = std::sqrt(L * L * p * (1.0 - p) / (d * d));
    mode.leftBeamRadius = std::sqrt(scale * std::sqrt(g2 / (g1 * (1.0 - p))));
    mode.rightBeamRadius = std::sqrt(scale * std::sqrt(g1 / (g2 * (1.0 - p))));
    // Stable g's share their sign: the convex side of the diagram runs from
    // plane-parallel (0) to confocal (pi/2), the concentric side on to pi.
    mode.gouyPhase = g1 > 0.0 ? std::acos(std::sqrt(p)) : std::acos(-std::sqrt(p));
    mode.modeSpacing = mode.gouyPhase / std::numbers::pi;
    return mode;
}

double BeamRadiusAt(const GaussianMode& mode, const double z)
{
    const double t = (z - mode.waistPosition) / mode.rayleighLength;
    return mode.waistRadius * std::sqrt(1.0 + t * t);
}
