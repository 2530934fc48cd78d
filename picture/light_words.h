// The light's numbers in words: a percentage, and the sentence beside the
// light's picture.
#pragma once

#include "model/fox_li.h"

#include <string>
#include <string_view>

// A share as a percentage in the language's form: two significant digits
// (at most two decimals), "below 0.01%" for less.
std::string PercentText(double share, std::string_view language);

// What is lost per round trip, and what is left of a flash after 20.
std::string LightSentence(const ResonatorLight& light, std::string_view language);
