// Reads a PNG file back with libpng, to compare its pixels with a picture.
#pragma once

#include "picture/colour.h"

#include <cstdint>
#include <vector>

struct DecodedPng {
    bool ok = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<Colour> pixels; // rows top-down
};

DecodedPng DecodePng(const std::vector<std::uint8_t>& bytes);
