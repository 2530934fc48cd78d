// The diagram's current point in words, under the diagram and for screen
// readers: its g values and verdict, where each mirror's setting stands, and
// how near the point is to the nearest marked point of the plane.
#pragma once

#include "model/resonator.h"

#include <string>
#include <string_view>

std::string DiagramPointText(const ResonatorInputs& controls, std::string_view language);
