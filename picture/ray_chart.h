// The ray's height on the left mirror round trip after round trip: the traced
// heights as points, the round-trip matrix's prediction as a line, the
// mirror's edge as the limit. A standalone SVG document.
#pragma once

#include "model/ray.h"
#include "model/resonator.h"

#include <cstdint>
#include <string>
#include <string_view>

// Well-formed SVG 1.1 with a viewBox, its words in `language`. Throws
// std::invalid_argument for a start height or reflection count TraceRay refuses.
std::string RayChartSvg(const ResonatorInputs& inputs, std::int32_t height, std::int32_t bounces,
                        std::string_view language);

// The chart in one sentence, for readers who cannot see it.
std::string RayChartDescription(const ResonatorInputs& inputs, std::int32_t height, std::int32_t bounces,
                                std::string_view language);
