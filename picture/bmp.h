// The picture as a 32-bit-per-pixel Windows bitmap file.
#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t BmpHeaderSize = 54; // file header 14 + info header 40

// The whole file: headers, then rows bottom-up, each pixel blue, green, red, 0.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);
