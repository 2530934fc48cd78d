// The light the mirrors hold, in the page's window: drawn into the window's
// own picture in place of the scene alone, so the beam and the ray come over
// it and saving writes it, as the renderer's --light does; its words and
// charts beside it. All of it from one working out of the light, kept while
// the mirrors stay.
#pragma once

#include "picture/light_picture.h"
#include "web/page_window.h"

#include <string>
#include <string_view>

// The light of the current controls, worked out anew where they changed.
const ResonatorLight& WindowLight(PageWindow& window);

// The light the setup names (its round trips, or the lowest-loss mode) over
// the scene already in the picture. Throws std::invalid_argument for round
// trips outside 0 .. MaxRoundTrips.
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
LightCharts WindowLightCharts(PageWindow& window, RoundTrips trips, std::string_view language);

// What is lost per round trip, what is left of a flash after 20, and the
// mode's width beside the Gaussian mode's, in `language`.
std::string WindowLightWords(PageWindow& window, std::string_view language);

// What the picture shows of the light, then WindowLightWords: the light's
// part of the picture's text alternative.
std::string WindowLightPictureWords(PageWindow& window, RoundTrips trips, std::string_view language);
