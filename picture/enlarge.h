// A picture enlarged by a whole number for slides: every pixel becomes a
// square of factor x factor pixels of its colour (nearest neighbour), so
// edges stay crisp.
#pragma once

#include "model/settings.h"
#include "picture/picture.h"

#include <cstdint>

// One of EnlargeFactors; anything else is refused.
bool IsEnlargeFactor(std::int32_t factor);

// Throws std::invalid_argument for a factor not in EnlargeFactors. A picture
// not yet drawn enlarges to one of as many white pixels, as its own pixels read.
Picture Enlarged(const Picture& picture, std::int32_t factor);
