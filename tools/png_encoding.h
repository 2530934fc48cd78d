// The picture as an 8-bit RGB PNG file, through libpng. It lives beside the
// renderer rather than beside the BMP encoding, since the picture library
// itself uses nothing but the standard library.
#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <vector>

// The whole file, lossless: every pixel's red, green and blue as the picture holds them.
// Throws std::runtime_error when libpng fails (it runs out of memory, say).
std::vector<std::uint8_t> EncodePng(const Picture& picture);
