#include "model/sine_index.h"

#include <array>

namespace {

constexpr std::int32_t RowGaps = SineIndex::RowGaps;
constexpr std::int32_t Gaps = SineIndex::Gaps;
constexpr std::int32_t LargestSum = (Gaps - 1) * (Gaps - 1) + (RowGaps - 1) * (RowGaps - 1);

using Marks = std::array<bool, LargestSum + 1>;

consteval Marks SumsThatOccur()
{
    Marks marks{};
    for (std::int32_t r = 0; r < RowGaps; ++r) {
        for (std::int32_t g = 0; g < Gaps; ++g)
            marks[static_cast<std::size_t>(g * g + r * r)] = true;
    }
    return marks;
}

consteval std::size_t DistinctSums()
{
    std::size_t count = 0;
    for (const bool occurs : SumsThatOccur())
        count += occurs ? 1 : 0;
    return count;
}

constexpr std::size_t Distinct = DistinctSums();
static_assert(Distinct <= 65536, "ids are 16 bits wide");

struct Index {
    std::array<std::uint32_t, Distinct> sums;
    std::array<std::uint16_t, static_cast<std::size_t>(RowGaps) * Gaps> ids;
};

consteval Index MakeIndex()
{
    const Marks marks = SumsThatOccur();
    std::array<std::uint16_t, LargestSum + 1> idOf{};
    Index index{};
    std::size_t next = 0;
    for (std::int32_t n = 0; n <= LargestSum; ++n) {
        if (marks[static_cast<std::size_t>(n)]) {
            idOf[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(next);
            index.sums[next++] = static_cast<std::uint32_t>(n);
        }
    }
    for (std::int32_t r = 0; r < RowGaps; ++r) {
        for (std::int32_t g = 0; g < Gaps; ++g)
            index.ids[static_cast<std::size_t>(r * Gaps + g)] = idOf[static_cast<std::size_t>(g * g + r * r)];
    }
    return index;
}

constexpr Index TheIndex = MakeIndex();

} // namespace

std::span<const std::uint32_t> SineIndex::Sums()
{
    return TheIndex.sums;
}

std::span<const std::uint16_t> SineIndex::Ids()
{
    return TheIndex.ids;
}
