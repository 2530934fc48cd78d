// The inner sums of the field: for a few neighbouring rows and every column of
// their span, sum = (sum + left term) + right term over the mirror rows j in
// increasing order, each pixel on its own, so every sum is the same double the
// step-by-step computation gives. Columns are summed side by side in vector
// lanes; nothing is reassociated.
#pragma once

#include "model/field_table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where one mirror meets mirror row j: its column x as floor(x) and whether x
// is a whole number. For a column c the gap |trunc(c - x)| is the table entry
// k = c - floor(x) (left mirror) or k = floor(x) + 1 - c (right mirror); only
// a whole x needs one less than floor(x) for columns right of it.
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
// inside it reads it: one table offset per mirror, floor(x), or floor(x) - 1
// where the block lies right of (or starts at) a whole-number x.
struct ResolvedStep {
    // Bits of `changed`: which offset differs from the mirror row before, and
    // whether `left` (`right`) went up or down by exactly one.
    static constexpr std::uint32_t Left = 1;
    static constexpr std::uint32_t Right = 2;
    static constexpr std::uint32_t RightOneOn = 4;
    static constexpr std::uint32_t RightOneBack = 8;
    static constexpr std::uint32_t LeftOneOn = 16;
    static constexpr std::uint32_t LeftOneBack = 32;

    std::int64_t left = 0;      // -offset: column c's left term is entry c + left
    std::int64_t right = 1;     // offset + 1: column c's right term is entry right - c
    std::uint32_t changed = Left | Right;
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

    // The steps resolved for the blocks that have the first resolvedLeft
    // (resolvedRight) whole-number floors of the left (right) mirror at or left
    // of their first column: worked out by the kernel when a block needs them
    // and kept while the blocks that follow need the same. Part of the table,
    // so that a new table never reuses the steps of an old one.
    mutable std::vector<ResolvedStep> resolved;
    mutable std::int32_t resolvedLeft = -1;
    mutable std::int32_t resolvedRight = -1;
};

StepTable MakeStepTable(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right);

// Space the kernel keeps from one group to the next: the table row that each
// row of the group meets at each mirror row.
struct KernelScratch {
    std::vector<const double*> rowAt;
};

struct KernelInput {
    const SineTable* table = nullptr;
    std::int32_t height = 0;            // the picture height H: mirror rows 1..H-1
    const StepTable* steps = nullptr;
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

enum class VectorPath { Baseline, Avx2, Avx512 };

// The widest path this processor runs.
VectorPath FastestPath();
const char* VectorPathName(VectorPath path);
bool Supported(VectorPath path);

// Columns summed at once; a group narrower than this is summed as wide.
std::int32_t BlockWidth(VectorPath path);
// Rows summed at once.
std::int32_t GroupRows(VectorPath path);
// The rows of the next group when `rows` rows are left: GroupRows(path), or
// fewer at the end of the rows (4, 2 or 1), so that only a few group sizes
// need code of their own.
std::int32_t GroupRowsAtMost(VectorPath path, std::int32_t rows);

void SumGroup(VectorPath path, const KernelInput& in, const RowGroup& group, double* sums, std::ptrdiff_t pitch,
              KernelScratch& scratch);
