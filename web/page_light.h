// What the page shows of the light between the mirrors besides the picture:
// the ray's height chart, the spots on the two mirrors and the mode
// spectrum, each with its sentence for readers who cannot see it, in the
// page's language. The spots' pixels go across as RGBA (SpotRgba).
#pragma once

#include "model/resonator.h"
#include "model/spot.h"
#include "picture/spot.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LightReadout {
    // The ray's height chart and its sentence; empty without a ray.
    std::string chartSvg;
    std::string chartWords;
    // Whether there is a mode to show spots of; the spots' sentences, or
    // the words for no mode.
    bool spots = false;
    std::string leftSpotWords;
    std::string rightSpotWords;
    std::string spectrumSvg;
    std::string spectrumWords;
};

// For the controls, the ray from `rayHeight` (0: none) with `bounces`
// reflections and the spots' mode. Throws std::invalid_argument for a ray
// height the picture cannot take or a count TraceRay refuses.
LightReadout LightOf(const ResonatorInputs& controls, std::int32_t rayHeight, std::int32_t bounces, TemIndices tem,
                     std::string_view language);

// The sentence the picture's text alternative adds for the ray from
// `height` (not 0).
std::string RayWords(const ResonatorInputs& controls, std::int32_t height, std::int32_t bounces,
                     std::string_view language);

// The spot on one mirror as canvas pixels (H x H, RGBA, top row first);
// empty where the setting has no mode.
std::vector<std::uint8_t> SpotRgba(const ResonatorInputs& controls, MirrorSide side, TemIndices tem);
