/*
 * Scales a picture up by repeating pixels: each source row is widened once into a buffer, and that
 * buffer is then written to as many target rows as the factor says.
 */
#include "picture/enlarge.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

bool IsEnlargeFactor(const std::int32_t factor)
{
    return std::find(std::begin(EnlargeFactors), std::end(EnlargeFactors), factor) != std::end(EnlargeFactors);
}

Picture Enlarged(const Picture& picture, const std::int32_t factor)
{
    if (!IsEnlargeFactor(factor))
        throw std::invalid_argument("enlargement " + std::to_string(factor) + " is not one of 1, 2, 4");
    const std::int32_t width = picture.Width() * factor;
    Picture enlarged(width, picture.Height() * factor);
    std::vector<Colour> row(static_cast<std::size_t>(width));
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        // With factor 2, source column 3 fills buffer columns 6 and 7, so the whole buffer is
        // overwritten for each source row and needs no clearing.
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(x) * factor, factor, picture.Pixel(x, y));
        for (std::int32_t copy = 0; copy < factor; ++copy)
            enlarged.SetPixels(0, y * factor + copy, row.data(), width);
    }
    return enlarged;
}
