/*
 * Builds the resonator's spectrum in two passes: the first collects each family's lines within
 * range, the second marks lines that nearly coincide across families.
 */
#include "model/mode_frequencies.h"

#include <cmath>
#include <numbers>

std::vector<SpectrumLine> SpectrumLines(const GaussianMode& mode)
{
    const double spacing = mode.gouyPhase / std::numbers::pi;
    std::vector<SpectrumLine> lines;
    for (int s = 0; s <= MaxSpectrumFamily; ++s) {
        const double offset = static_cast<double>(s + 1) * spacing;
        // The smallest order whose position is not below zero; it can be negative: an offset of
        // 1.5 starts at q = -1, position 0.5.
        const int first = static_cast<int>(std::ceil(-offset));
        for (int q = first; static_cast<double>(q) + offset <= SpectrumEnd; ++q) {
            const double position = static_cast<double>(q) + offset;
            if (position >= 0.0)
                lines.push_back({s, q, position, false});
        }
    }
    for (SpectrumLine& line : lines)
        for (const SpectrumLine& other : lines)
            if (other.family != line.family && std::abs(other.position - line.position) <= DegenerateSpan)
                line.degenerate = true;
    return lines;
}
