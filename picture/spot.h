// The light's spot on one mirror, seen face-on: an H x H picture, the mirror's
// disc in shades of red (the brightest pixel full red), grey outside its rim.
#pragma once

#include "model/resonator.h"
#include "model/spot.h"
#include "picture/picture.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr Colour OutsideMirror = 0xC0C0C0;

enum class MirrorSide { Left, Right };

// The spot of TEM m,n on that mirror with the beam radius the fundamental
// mode has there; nothing for a setting without a mode.
std::optional<Picture> SpotPicture(const ResonatorInputs& inputs, MirrorSide side, TemIndices tem);

// The spot in one sentence, for readers who cannot see it: the mode, the
// beam radius on that mirror and the rim; the words for no mode without one.
std::string SpotDescription(const ResonatorInputs& inputs, MirrorSide side, TemIndices tem, std::string_view language);
