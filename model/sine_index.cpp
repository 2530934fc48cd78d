#include "model/sine_index.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

// The index is worked out once, on the first run that needs it: a pass over
// about 0.3 million sums, a few milliseconds, where working it out at compile
// time cost seconds and hundreds of MB in one compiler and went past the
// other's step limit.

namespace {

constexpr std::int32_t RowGaps = SineIndex::RowGaps;
constexpr std::int32_t Gaps = SineIndex::Gaps;
constexpr std::int32_t LargestSum = (Gaps - 1) * (Gaps - 1) + (RowGaps - 1) * (RowGaps - 1);

struct Index {
    std::vector<std::uint32_t> sums;
    std::vector<std::uint16_t> ids;
};

Index MakeIndex()
{
    std::vector<bool> occurs(LargestSum + 1);
    for (std::int32_t r = 0; r < RowGaps; ++r) {
        for (std::int32_t g = 0; g < Gaps; ++g)
            occurs[static_cast<std::size_t>(g * g + r * r)] = true;
    }
    Index index;
    std::vector<std::uint16_t> idOf(LargestSum + 1);
    for (std::int32_t n = 0; n <= LargestSum; ++n) {
        if (occurs[static_cast<std::size_t>(n)]) {
            idOf[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(index.sums.size());
            index.sums.push_back(static_cast<std::uint32_t>(n));
        }
    }
    // Ids are 16 bits wide: a larger designed picture needs wider ones.
    if (index.sums.size() > 65536)
        throw std::length_error("too many distinct sums of squares for 16-bit ids");
    index.ids.resize(static_cast<std::size_t>(RowGaps) * Gaps);
    for (std::int32_t r = 0; r < RowGaps; ++r) {
        for (std::int32_t g = 0; g < Gaps; ++g)
            index.ids[static_cast<std::size_t>(r * Gaps + g)] = idOf[static_cast<std::size_t>(g * g + r * r)];
    }
    return index;
}

const Index& TheIndex()
{
    static const Index index = MakeIndex();
    return index;
}

} // namespace

std::span<const std::uint32_t> SineIndex::Sums()
{
    return TheIndex().sums;
}

std::span<const std::uint16_t> SineIndex::Ids()
{
    return TheIndex().ids;
}
