// Every sine term of a field run is sin(0.5 * sqrt(n)) for a whole number
// n = gap^2 + rowGap^2, and many terms share their n (5^2 + 0^2 = 4^2 + 3^2).
// For the designed picture height this index, worked out once on first use,
// numbers the distinct sums in ascending order, so that a run can take each
// sine once, in ascending order of its argument, and then look the terms up.
#pragma once

#include "model/settings.h"

#include <cstdint>
#include <span>

struct SineIndex {
    // Row gaps 0..RowGaps-1 of the designed picture, and gaps 0..Gaps-1: a
    // little more than the widest table a setting of it needs.
    static constexpr std::int32_t RowGaps = DesignedPictureHeight - 1;
    static constexpr std::int32_t Gaps = DesignedPictureWidth + 16;

    // The distinct sums of squares, ascending.
    static std::span<const std::uint32_t> Sums();
    // Ids()[rowGap * Gaps + gap]: the position of gap^2 + rowGap^2 in Sums().
    static std::span<const std::uint16_t> Ids();
};
