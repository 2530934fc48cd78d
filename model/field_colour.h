// The grey level of a pixel from its field sum: w = (sum / 2H + 1) * 0.5,
// rounded to a float, scales each channel of the base colour (white), and the
// products are truncated toward zero.
#pragma once

#include "model/vector_path.h"
#include "picture/colour.h"

#include <cstdint>

Colour FieldColour(double sum, std::int32_t height);

// colours[n] = FieldColour(sums[n], height) for n = 0..count-1, several at a
// time on the given vector path, with the same roundings.
void FieldColours(VectorPath path, const double* sums, std::int32_t count, std::int32_t height, Colour* colours);

// colours[n] = FieldColour(sines[n] * cosPhi - cosines[n] * sinPhi, height):
// a frame of the field in motion, the products rounded each.
void FrameColours(VectorPath path, const double* sines, const double* cosines, std::int32_t count, std::int32_t height,
                  double cosPhi, double sinPhi, Colour* colours);
