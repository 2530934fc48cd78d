// The inner sums of the field: for a few neighbouring rows and every column of
// their span, sum = (sum + left term) + right term over the mirror rows j in
// increasing order, each pixel on its own, so every sum is the same double the
// step-by-step computation gives. Columns are summed side by side in vector
// lanes; nothing is reassociated.
#pragma once

#include "model/field_table.h"
#include "model/vector_path.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Where one mirror meets mirror row j: its column x as floor(x) and whether x
// is a whole number.
//
// The table offset of a column. Column c's term from a mirror point x has the
// gap |trunc(c - x)|, which SineTable stores at entry k = c - floor(x) (left
// mirror, c > x) or k = floor(x) + 1 - c (right mirror, c < x); columns on the
// far side of x (only summed, never shown) reach k <= 0, the mirrored entries.
// Only a whole-number x breaks the rule: there the gap of a column right of x
// is c - x exactly, one more than entry c - floor(x) holds, so columns right of
// a whole x take the offset floor(x) - 1 in place of floor(x), for either
// mirror. Whatever turns points into offsets (BlockOffset, Resolve and
// TermSource in field_kernel.cpp) applies this rule.
struct MirrorPoint {
    std::int32_t floor = 0;
    bool whole = false;
};

// Both mirrors at one mirror row.
struct MirrorStep {
    MirrorPoint left;
    MirrorPoint right;
};

// A mirror row as a block of columns with no whole-number point strictly
// inside it reads it: each mirror's offset by the rule at MirrorPoint, made
// ready to add to a column.
struct ResolvedStep {
    // Bits of `changed`: which offset differs from the mirror row before, and
    // whether it went up or down by exactly one entry.
    static constexpr std::uint32_t Left = 1;
    static constexpr std::uint32_t Right = 2;
    static constexpr std::uint32_t RightOneOn = 4;
    static constexpr std::uint32_t RightOneBack = 8;
    static constexpr std::uint32_t LeftOneOn = 16;
    static constexpr std::uint32_t LeftOneBack = 32;

    std::ptrdiff_t minusLeftOffset = 0;    // column c's left term is entry c + minusLeftOffset
    std::ptrdiff_t rightOffsetPlusOne = 1; // column c's right term is entry rightOffsetPlusOne - c
    std::uint32_t changed = Left | Right;
};

// Which side of the whole-number points a block of columns lies on: the count
// of each mirror's whole-number floors at or left of its first column.
struct BlockSide {
    std::int32_t leftBefore = 0;
    std::int32_t rightBefore = 0;
    bool operator==(const BlockSide&) const = default;
};

// The steps for every mirror row, resolved for the blocks on one side.
struct ResolvedSteps {
    BlockSide side;
    std::vector<ResolvedStep> byRow;
};

// The mirror rows' points as the kernel reads them, indexed by mirror row.
struct StepTable {
    std::vector<MirrorStep> plain;
    // The distinct floors of each mirror's whole-number points, ascending,
    // and by mirror row the position of the point's floor among them
    // (NotWhole for a point that is not a whole number).
    std::vector<std::int32_t> leftWhole;
    std::vector<std::int32_t> rightWhole;
    std::vector<std::int32_t> leftRank;
    std::vector<std::int32_t> rightRank;
    static constexpr std::int32_t NotWhole = 1 << 30;

    // The resolved steps of every side that a block of the run lies on,
    // worked out when the run is planned (ResolveBlocks); the kernel only
    // reads them.
    std::vector<ResolvedSteps> resolved;
};

StepTable MakeStepTable(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right);

// Space the kernel keeps from one group to the next: the table row that each
// row of the group meets at each mirror row.
struct KernelScratch {
    std::vector<const double*> rowAt;
    std::vector<std::vector<const double*>> rowAtOf; // by group, for SumGroups
};

struct KernelInput {
    const SineTable* table = nullptr;
    std::int32_t height = 0; // the picture height H: mirror rows 1..H-1
    const StepTable* steps = nullptr;
    std::ptrdiff_t cosineGap = 0; // the table's CosineGap(), where cosines are summed
};

// Rows firstRow..firstRow+rows-1 (rows as GroupRowsAtMost gives) summed over the columns
// begin..end-1. Sums go to sums[k * pitch + (x - begin)] for row firstRow + k;
// pitch must be at least max(end - begin, BlockWidth(path)), and columns up to
// begin + that pitch may be summed too (their table entries must exist).
struct RowGroup {
    std::int32_t firstRow = 0;
    std::int32_t rows = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// The blocks of a group's columns on a path: block after block of
// BlockWidth(path) columns from the group's first, the last one moved left to
// end at the group's end where that leaves it inside the group. f(first
// column, last column) for each.
template <typename F>
[[gnu::always_inline]] inline void ForEachBlock(const RowGroup& g, const std::int32_t width, F&& f)
{
    const std::int32_t lastStart = std::max(g.begin, g.end - width);
    for (std::int32_t xb = g.begin;; xb += width) {
        xb = std::min(xb, lastStart);
        f(xb, std::min(xb + width, g.end) - 1);
        if (xb == lastStart)
            return;
    }
}

// How many of a mirror's whole-number floors lie at or left of the block of
// columns first..lastColumn, or -1 if one lies strictly inside it.
inline std::int32_t WholeBefore(const std::vector<std::int32_t>& floors, const std::int32_t first,
                                const std::int32_t lastColumn)
{
    std::int32_t before = 0;
    while (before < static_cast<std::int32_t>(floors.size()) && floors[static_cast<std::size_t>(before)] <= first)
        ++before;
    if (before < static_cast<std::int32_t>(floors.size()) && floors[static_cast<std::size_t>(before)] < lastColumn)
        return -1;
    return before;
}

// The side of the whole-number points that the block of columns
// first..lastColumn lies on, or false where a whole-number point of some
// mirror row lies strictly inside it.
inline bool SideOf(const StepTable& table, const std::int32_t first, const std::int32_t lastColumn, BlockSide& side)
{
    side.leftBefore = WholeBefore(table.leftWhole, first, lastColumn);
    side.rightBefore = WholeBefore(table.rightWhole, first, lastColumn);
    return side.leftBefore >= 0 && side.rightBefore >= 0;
}

// Resolves the steps for the sides of every block of the group.
void ResolveBlocks(StepTable& table, const RowGroup& group, std::int32_t width);

// One group of a plan that PlanField made for the same path: the kernel only
// looks up the steps the plan resolved for its blocks.
void SumGroup(VectorPath path, const KernelInput& in, const RowGroup& group, double* sums, std::ptrdiff_t pitch,
              KernelScratch& scratch);
// The sines and the cosines of several groups of such a plan, with a table
// that holds both; the cosine sums laid out as the sines. Summed block by
// block across the groups, each block's sines and then its cosines: the
// groups' blocks at one place read nearly the same table entries, so the
// table passes through the cache once for all the groups instead of once a
// group (about 5% at the designed size, 40% at 2000 x 1000, measured).
struct GroupSums {
    RowGroup group;
    double* sines = nullptr;
    double* cosines = nullptr;
};
void SumGroups(VectorPath path, const KernelInput& in, std::span<const GroupSums> groups, std::ptrdiff_t pitch,
               KernelScratch& scratch);
