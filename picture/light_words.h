// The light's numbers in words: a percentage, and the sentence beside the
// light's picture.
#pragma once

#include "model/fox_li.h"
#include "model/mode.h"
#include "picture/light_picture.h"

#include <optional>
#include <string>
#include <string_view>

// A share as a percentage in the language's form: two significant digits
// (at most two decimals), "below 0.01%" for less.
std::string PercentText(double share, std::string_view language);

// What is lost per round trip, and what is left of a flash after 20.
std::string LightSentence(const ResonatorLight& light, std::string_view language);

// Widths in the light's sentences, in pixels.
inline constexpr int LightWidthDecimals = 1;

// The Gaussian mode of the mirrors the light is worked out for, where they
// have a stable one.
std::optional<GaussianMode> GaussianModeOf(const StripResonator& resonator);

// The lowest-loss mode's width on each mirror, beside the Gaussian mode's
// beam radius there, or that there is no stable Gaussian mode.
std::string LightWidthSentence(const ResonatorLight& light, std::string_view language);

// What the picture shows of the light: the mode, or the flash after some
// round trips and how much of it is left.
std::string LightPictureSentence(const ResonatorLight& light, RoundTrips trips, std::string_view language);
