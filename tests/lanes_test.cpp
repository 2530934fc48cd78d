// The lane moves of the vector paths, at every width: the kernel's kept terms
// depend on each lane landing where it should, and only the widest path moves
// them on the machine at hand.
#include "model/lanes.h"

#include <gtest/gtest.h>

namespace {

template <typename N> class LaneMoves : public ::testing::Test {
};
using Widths
    = ::testing::Types<std::integral_constant<int, 2>, std::integral_constant<int, 4>, std::integral_constant<int, 8>>;
TYPED_TEST_SUITE(LaneMoves, Widths);

template <int N> typename Lanes<N>::Double Numbered(const double first)
{
    typename Lanes<N>::Double v{};
    for (int l = 0; l < N; ++l)
        v[l] = first + l;
    return v;
}

TYPED_TEST(LaneMoves, PutEveryLaneWhereItBelongs)
{
    constexpr int N = TypeParam::value;
    using V = typename Lanes<N>::Double;
    const V kept = Numbered<N>(0.0);    // 0, 1, ..., N-1
    const V fresh = Numbered<N>(100.0); // 100, 101, ..., 100+N-1
    const V reversed = lanes::Reversed(kept);
    const V up = lanes::OneUp(kept, fresh);
    const V down = lanes::OneDown(kept, fresh);
    const auto ascending = lanes::Ascending<V>(5);
    for (int l = 0; l < N; ++l) {
        SCOPED_TRACE("lane " + std::to_string(l));
        EXPECT_EQ(reversed[l], N - 1 - l);
        EXPECT_EQ(up[l], l == 0 ? 100.0 : l - 1);
        EXPECT_EQ(down[l], l == N - 1 ? 100.0 + N - 1 : l + 1);
        EXPECT_EQ(ascending[l], 5 + l);
    }
}

} // namespace
