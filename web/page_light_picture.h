// The light the mirrors hold, in the page's window: drawn into the window's
// own picture in place of the scene alone, so the beam and the ray come over
// it and saving writes it, as the renderer's --light does.
#pragma once

#include "picture/light_picture.h"
#include "web/page_window.h"

#include <string>
#include <string_view>

// The scene of the current controls with the light over it: the lowest-loss
// mode (no round trips) or the flash after that many. Throws
// std::invalid_argument for round trips outside 0 .. MaxRoundTrips.
void DrawWindowLight(PageWindow& window, RoundTrips trips);

// The light's two charts beside the spots, each with its words for readers
// who cannot see it: the power left round trip by round trip, and the
// flash's profile on the left mirror.
struct LightCharts {
    std::string chartSvg;
    std::string chartWords;
    std::string profileSvg;
    std::string profileWords;
};

// The charts for the current controls; the profile after `trips` round
// trips (the last one where the mode is shown, trips empty).
LightCharts WindowLightCharts(const PageWindow& window, RoundTrips trips, std::string_view language);

// What is lost per round trip and what is left of a flash after 20, in
// `language`, for the current controls.
std::string WindowLightSentence(const PageWindow& window, std::string_view language);
