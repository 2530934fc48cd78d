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

// Both mirrors at one mirror row, and whether each point differs from the
// previous mirror row's (always for row 1).
struct MirrorStep {
    MirrorPoint left;
    MirrorPoint right;
    bool newLeft = true;
    bool newRight = true;
};

// A mirror row as a block on one side of all whole-number points reads it,
// with the table offsets resolved for that side.
struct ResolvedStep {
    std::int64_t left = 0;      // -floor: column c's left term is entry c + left
    std::int64_t right = 1;     // floor + 1: column c's right term is entry right - c
    std::uint32_t changed = 3;  // bit 0 (1): the left (right) offset differs from the mirror row before
};

// The smallest and largest floor of a mirror's whole-number points; lo > hi
// when it has none.
struct WholeRange {
    std::int32_t lo = 0;
    std::int32_t hi = -1;
};

// The mirror rows' steps as the kernel reads them. A block of columns that
// lies on one side of all of a mirror's whole-number points reads one table
// offset per mirror row: floor(x) where the block lies left of x, floor(x) - 1
// where it lies right of it. resolved[l][r] holds the steps with that offset
// already in floor, l (r) = 1 where the block lies right of the left (right)
// mirror's whole points; blocks with such a point inside them, or on both
// sides, read `plain` and split per lane. All are indexed by mirror row.
struct StepTable {
    std::vector<MirrorStep> plain;
    std::vector<ResolvedStep> resolved[2][2];
    WholeRange leftWhole;
    WholeRange rightWhole;
};

StepTable MakeStepTable(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right);

struct KernelInput {
    const SineTable* table = nullptr;
    std::int32_t height = 0;            // the picture height H: mirror rows 1..H-1
    const StepTable* steps = nullptr;
};

// Rows firstRow..firstRow+rows-1 (at most GroupRows(path)) summed over the columns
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

// rowAt is scratch space, kept by the caller from group to group.
void SumGroup(VectorPath path, const KernelInput& in, const RowGroup& group, double* sums, std::ptrdiff_t pitch,
              std::vector<const double*>& rowAt);
