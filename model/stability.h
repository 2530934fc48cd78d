// Whether the resonator on the screen would hold light: the g-parameter test
// on the mirrors' radii and the distance between their vertices.
#pragma once

#include "model/resonator.h"

#include <cstdint>
#include <optional>

enum class StabilityVerdict { Stable, Marginal, Unstable };

struct Stability {
    float leftRadius = 0.0f; // the stored floats, after UpdateRadii
    float rightRadius = 0.0f;
    std::int32_t leftVertex = 0; // vertex columns on the axis
    std::int32_t rightVertex = 0;
    std::optional<std::int32_t> leftCentre; // cross columns; none for a flat mirror
    std::optional<std::int32_t> rightCentre;
    double distance = 0.0; // L, between the vertices on the axis
    double g1 = 1.0;       // 1 - L / R1, 1 for a flat mirror
    double g2 = 1.0;
    double product = 1.0;                                  // g1 * g2
    StabilityVerdict verdict = StabilityVerdict::Marginal; // Marginal: product exactly 0 or 1
};

// The readout for the model's current inputs (updates the radii first, as a redraw would).
Stability StabilityOf(ResonatorModel& model);
// "stable", "marginal", "unstable"
const char* VerdictName(StabilityVerdict verdict);
