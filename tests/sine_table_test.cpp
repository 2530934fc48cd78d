// The run's sine table: every entry is the term its gaps define, bit for bit,
// whichever way the table was built, the cosines beside the sines too where
// asked for, and the index of sums of squares that
// the designed picture's tables are built from says what it claims.
#include "support/scene_fixture.h"

#include "model/field_table.h"
#include "model/sine_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TableCase {
    std::string name;
    std::int32_t rowGaps;
    std::int32_t kMin;
    std::int32_t kMax;
};

TEST(SineTable, EveryEntryIsTheTermOfItsGaps)
{
    const std::int32_t designed = SineIndex::RowGaps;
    const TableCase cases[] = {
        {"designed, default settings", designed, -20, 405},
        {"designed, widest setting", designed, -61, 419},
        {"designed, widest the index serves", designed, 0, SineIndex::Gaps},
        {"designed, one gap more than the index has", designed, -3, SineIndex::Gaps + 1},
        {"designed, kMax raised to cover kMin", designed, -200, 10},
        {"designed, after a larger table", designed, -1, 30},
        {"other height", 40, -5, 100},
        {"more row gaps than gaps", 12, 0, 5},
    };
    SineTable table; // one table for all cases and terms: its storage is reused
    for (const TableTerms terms : {TableTerms::Sines, TableTerms::SinesAndCosines}) {
        const bool cosines = terms == TableTerms::SinesAndCosines;
        for (const TableCase& c : cases) {
            SCOPED_TRACE(c.name + (cosines ? ", with cosines" : ""));
            table.Build(c.rowGaps, c.kMin, c.kMax, terms);
            // The size is that of this table, not of the storage kept from before.
            SineTable fresh;
            fresh.Build(c.rowGaps, c.kMin, c.kMax, terms);
            EXPECT_EQ(table.Bytes(), fresh.Bytes());
            const std::int32_t kMax = std::max(c.kMax, 1 - c.kMin);
            for (std::int32_t r = 0; r < c.rowGaps; ++r) {
                const double* const row = table.Row(r);
                for (std::int32_t k = c.kMin; k <= kMax; ++k) {
                    const std::int32_t gap = k >= 1 ? k - 1 : -k;
                    ASSERT_EQ(BitsOf(row[k]), BitsOf(SineTable::Term(gap, r))) << "row gap " << r << ", k " << k;
                    if (cosines) {
                        ASSERT_EQ(BitsOf(row[k + table.CosineGap()]), BitsOf(SineTable::CosineTerm(gap, r)))
                            << "cosine, row gap " << r << ", k " << k;
                    }
                }
            }
        }
    }
}

TEST(SineIndex, NumbersEachSumOfSquaresOnceInAscendingOrder)
{
    const auto sums = SineIndex::Sums();
    const auto ids = SineIndex::Ids();
    ASSERT_FALSE(sums.empty());
    EXPECT_TRUE(std::adjacent_find(sums.begin(), sums.end(), std::greater_equal<>()) == sums.end());
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(SineIndex::RowGaps) * SineIndex::Gaps);

    std::vector<bool> used(sums.size(), false);
    for (std::int32_t r = 0; r < SineIndex::RowGaps; ++r) {
        for (std::int32_t g = 0; g < SineIndex::Gaps; ++g) {
            const std::uint16_t id = ids[static_cast<std::size_t>(r * SineIndex::Gaps + g)];
            ASSERT_LT(id, sums.size());
            ASSERT_EQ(sums[id], static_cast<std::uint32_t>(g * g + r * r)) << "gap " << g << ", row gap " << r;
            used[id] = true;
        }
    }
    // No sum without a pair of gaps: a run takes a sine for every sum up to its largest.
    EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](const bool u) { return u; }));
}

} // namespace
