// The traced ray drawn over the picture, in orange.
#pragma once

#include "model/ray.h"
#include "picture/picture.h"

inline constexpr Colour Orange = 0x008CFF;

// Every segment of the trace, column by column: for each whole column x
// between a segment's ends, the pixel on row trunc(axis - y) with y the
// segment's height at x, axis = H / 2. Rows outside the picture are left
// out, a height above the picture too (not truncated onto row 0). A vertical
// segment has no height per column and is not drawn. Draw it last, after the
// beam.
void DrawRay(const RayTrace& trace, Picture& picture);
