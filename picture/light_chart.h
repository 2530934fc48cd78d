// The flash's charts: the power left round trip after round trip, and its
// profile on the left mirror beside the mode's. Standalone SVG documents.
#pragma once

#include "model/fox_li.h"

#include <cstdint>
#include <string>
#include <string_view>

// The power after n = 0 .. MaxRoundTrips round trips on a logarithmic axis
// down to LightChartFloor, as points, with the mode's |gamma|^(2n) as a line.
inline constexpr double LightChartFloor = 1e-6;
std::string LightChartSvg(const ResonatorLight& light, std::string_view language);
std::string LightChartDescription(const ResonatorLight& light, std::string_view language);

// |u_N(x)| on the left mirror, the mode's |u| scaled to the same power and,
// where the resonator has one, the Gaussian mode's exp(-x^2 / w1^2) at that
// power too, dashed. Throws std::invalid_argument for round trips outside
// 0 .. MaxRoundTrips.
std::string LightProfileSvg(const ResonatorLight& light, std::int32_t roundTrips, std::string_view language);
std::string LightProfileDescription(const ResonatorLight& light, std::int32_t roundTrips, std::string_view language);
