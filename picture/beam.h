// The envelope of the fundamental mode drawn over the picture, in blue.
#pragma once

#include "model/resonator.h"
#include "picture/picture.h"

inline constexpr Colour Blue = 0xFF0000;

// For a stable setting, for every column strictly between the two vertices,
// the pixels at the axis row minus and plus the beam radius there, each only
// where it lies strictly between the two mirrors' pixels of its row, so that
// an edge ends on its mirror's surface instead of running behind it; nothing
// for a setting without a mode. Draw it last, over scene, field and crosses.
// Rows outside the picture are left out; an edge above row 0 is left out
// even where truncation toward zero would put it on row 0, so the two edges
// stay symmetric about the axis. Returns whether anything was drawn.
bool DrawBeam(ResonatorModel& model, Picture& picture);
