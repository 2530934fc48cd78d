#include "model/field_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The helpers below take and return vectors by value. They are always inlined
// into the functions compiled for one instruction set, so no call ever passes
// a vector under the default target's conventions, which GCC warns about.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Vectors of doubles with element-wise IEEE arithmetic; the compiler maps them
// onto whatever registers the calling function's target offers.
using Vec2 = double __attribute__((vector_size(16)));
using Vec4 = double __attribute__((vector_size(32)));
using Vec8 = double __attribute__((vector_size(64)));
using Index2 = long long __attribute__((vector_size(16)));
using Index4 = long long __attribute__((vector_size(32)));
using Index8 = long long __attribute__((vector_size(64)));

template <typename V> struct Lanes;
template <> struct Lanes<Vec2> {
    using Index = Index2;
    static constexpr int N = 2;
    static constexpr Index2 Ascending{0, 1};
    static constexpr Index2 Reversed{1, 0};
    static constexpr Index2 OneUp{2, 0};   // lane l from lane l - 1, lane 0 from the second vector
    static constexpr Index2 OneDown{1, 2}; // lane l from lane l + 1, the top lane from the second vector
    static constexpr bool ShiftsKeptTerms = false; // see TermRing::Shift
};
template <> struct Lanes<Vec4> {
    using Index = Index4;
    static constexpr int N = 4;
    static constexpr Index4 Ascending{0, 1, 2, 3};
    static constexpr Index4 Reversed{3, 2, 1, 0};
    static constexpr Index4 OneUp{4, 0, 1, 2};
    static constexpr Index4 OneDown{1, 2, 3, 4};
    static constexpr bool ShiftsKeptTerms = false;
};
template <> struct Lanes<Vec8> {
    using Index = Index8;
    static constexpr int N = 8;
    static constexpr Index8 Ascending{0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr Index8 Reversed{7, 6, 5, 4, 3, 2, 1, 0};
    static constexpr Index8 OneUp{8, 0, 1, 2, 3, 4, 5, 6};
    static constexpr Index8 OneDown{1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr bool ShiftsKeptTerms = true;
};

// Rows per group (K) and vectors per block (B) of each path: K x B
// accumulators stay in registers while the mirror rows go by, together with
// the K x B left and right terms they last added (see TermRing). More rows
// mean more independent additions in flight and fewer loads per addition;
// these are the counts that measured fastest: one more and the compiler runs
// out of vector registers (16 for the baseline and AVX2, 32 for AVX-512).
constexpr int BaselineRows = 5;
constexpr int BaselineVectors = 1;
constexpr int Avx2Rows = 5;
constexpr int Avx2Vectors = 1;
constexpr int Avx512Rows = 10;
constexpr int Avx512Vectors = 1;

// The offset for a block from xb on that does not straddle a whole-number x.
inline std::int32_t BlockOffset(const MirrorPoint& p, const std::int32_t xb)
{
    return p.whole && xb >= p.floor ? p.floor - 1 : p.floor;
}

// How many of a mirror's whole-number floors lie at or left of the block of
// columns xb..lastColumn, or -1 if one lies strictly inside it.
inline std::int32_t WholeBefore(const std::vector<std::int32_t>& floors, const std::int32_t xb,
                                const std::int32_t lastColumn)
{
    std::int32_t before = 0;
    while (before < static_cast<std::int32_t>(floors.size()) && floors[static_cast<std::size_t>(before)] <= xb)
        ++before;
    if (before < static_cast<std::int32_t>(floors.size()) && floors[static_cast<std::size_t>(before)] < lastColumn)
        return -1;
    return before;
}

// The steps for blocks with the first leftBefore (rightBefore) whole-number
// floors at or left of them, as BlockOffset resolves them.
const ResolvedStep* ResolvedSteps(const StepTable& table, const std::int32_t leftBefore,
                                  const std::int32_t rightBefore)
{
    if (table.resolvedLeft == leftBefore && table.resolvedRight == rightBefore)
        return table.resolved.data();
    table.resolved.resize(table.plain.size());
    for (std::size_t j = 1; j < table.plain.size(); ++j) {
        const MirrorStep& p = table.plain[j];
        ResolvedStep& s = table.resolved[j];
        s.left = -static_cast<std::int64_t>(p.left.floor - (table.leftRank[j] < leftBefore ? 1 : 0));
        s.right = static_cast<std::int64_t>(p.right.floor - (table.rightRank[j] < rightBefore ? 1 : 0)) + 1;
        s.changed = ResolvedStep::Left | ResolvedStep::Right;
        if (j > 1) {
            const ResolvedStep& before = table.resolved[j - 1];
            const std::int64_t rightMove = s.right - before.right;
            const std::int64_t leftMove = s.left - before.left;
            s.changed = (s.left != before.left ? ResolvedStep::Left : 0u)
                | (leftMove == 1 ? ResolvedStep::LeftOneOn : 0u) | (leftMove == -1 ? ResolvedStep::LeftOneBack : 0u)
                | (rightMove != 0 ? ResolvedStep::Right : 0u) | (rightMove == 1 ? ResolvedStep::RightOneOn : 0u)
                | (rightMove == -1 ? ResolvedStep::RightOneBack : 0u);
        }
    }
    table.resolvedLeft = leftBefore;
    table.resolvedRight = rightBefore;
    return table.resolved.data();
}

// Vector v of a block's terms in a table row, the block's first column
// reading entry `at` (and the others the entries after it, or for the right
// mirror before it).
template <typename V, bool Right>
[[gnu::always_inline]] inline V ReadTerms(const double* const row, const int v, const std::ptrdiff_t at)
{
    constexpr int N = Lanes<V>::N;
    V terms;
    if constexpr (Right) {
        // The right mirror's entries run backwards along the columns.
        __builtin_memcpy(&terms, row + at - (N - 1) - v * N, sizeof(V));
        return __builtin_shuffle(terms, Lanes<V>::Reversed);
    } else {
        __builtin_memcpy(&terms, row + at + v * N, sizeof(V));
        return terms;
    }
}

// The terms of a block whose columns all share one table offset.
template <typename V, bool Right> struct BlockSource {
    [[gnu::always_inline]] V Load(const double* const row, const int v) const
    {
        return ReadTerms<V, Right>(row, v, index);
    }

    std::ptrdiff_t index;
};

// Where one mirror row's terms for a block of columns come from, wherever the
// block lies against a whole-number point: the columns right of such a point
// inside the block take their terms from a second read, one entry on.
template <typename V, bool Right> struct TermSource {
    static constexpr int N = Lanes<V>::N;
    using Mask = typename Lanes<V>::Index;

    TermSource(const MirrorPoint& p, const std::int32_t blockStart, const std::int32_t lastColumn)
        : split(p.whole && blockStart < p.floor && lastColumn > p.floor),
          index(Right ? BlockOffset(p, blockStart) + 1 - blockStart : blockStart - BlockOffset(p, blockStart)),
          splitLane(p.floor - blockStart)
    {
    }

    [[gnu::always_inline]] V Load(const double* const row, const int v) const
    {
        const V terms = ReadTerms<V, Right>(row, v, index);
        if (!split)
            return terms;
        // The block starts left of the whole-number x, so index is that of
        // the columns left of it; lanes right of x read one entry on.
        const V beyond = ReadTerms<V, Right>(row, v, Right ? index - 1 : index + 1);
        const Mask lane = Lanes<V>::Ascending + static_cast<long long>(v * N);
        return lane > static_cast<long long>(splitLane) ? beyond : terms;
    }

    bool split;
    std::int32_t index;
    std::int32_t splitLane; // lanes above this one lie right of a whole-number x
};

// The group's rows summed per block of B vectors of columns, over all mirror
// rows, into registers.
//
// Row k of the group meets mirror row j at table row |firstRow + k - j|, which
// row k + 1 meets again at mirror row j + 1. While a mirror's point stays the
// same from one mirror row to the next (most rows near its vertex, every row
// of a flat mirror), row k + 1 therefore adds exactly the terms row k added
// one step before. The terms are kept in a ring of K slots, slot (j - 1 - k)
// mod K for row k at mirror row j, so such a step loads only the terms of
// row 0. The mirror rows are unrolled K at a time so that every slot index is
// a constant and the ring stays in registers.
template <typename V, int K, int B> struct TermRing {
    V acc[K][B];
    V left[K][B];
    V right[K][B];

    static constexpr int Slot(const int phase, const int k) { return (phase - k + K) % K; }

    // Mirror row j: one offset per mirror, and a single test for the common
    // case that neither point changed.
    template <int Phase>
    [[gnu::always_inline]] void Step(const ResolvedStep* const steps, const std::int32_t j, const std::int32_t xb,
                                     const double* const* const rowAt)
    {
        // rows[-k]: the table row that row k meets at mirror row j.
        const double* const* const rows = rowAt + (j + K - 1);
        const ResolvedStep& step = steps[j];
        const BlockSource<V, false> leftSource{xb + step.left};
        const BlockSource<V, true> rightSource{step.right - xb};
        if (step.changed != 0) [[unlikely]] {
            if (Lanes<V>::ShiftsKeptTerms && (step.changed & ResolvedStep::LeftOneOn) != 0)
                Shift<Phase, 1>(left, leftSource, rows);
            else if (Lanes<V>::ShiftsKeptTerms && (step.changed & ResolvedStep::LeftOneBack) != 0)
                Shift<Phase, -1>(left, leftSource, rows);
            else if ((step.changed & ResolvedStep::Left) != 0)
                Refill<Phase>(left, leftSource, rows);
            if (Lanes<V>::ShiftsKeptTerms && (step.changed & ResolvedStep::RightOneOn) != 0)
                Shift<Phase, 1>(right, rightSource, rows);
            else if (Lanes<V>::ShiftsKeptTerms && (step.changed & ResolvedStep::RightOneBack) != 0)
                Shift<Phase, -1>(right, rightSource, rows);
            else if ((step.changed & ResolvedStep::Right) != 0)
                Refill<Phase>(right, rightSource, rows);
        }
        LoadFirst<Phase>(left, leftSource, rows);
        LoadFirst<Phase>(right, rightSource, rows);
        Add<Phase>();
    }

    template <int Phase> [[gnu::always_inline]] void Add()
    {
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                acc[k][v] = (acc[k][v] + left[Slot(Phase, k)][v]) + right[Slot(Phase, k)][v];
    }

    // Mirror rows j..j+K-1; Checked: only those below height.
    template <int Phase, bool Checked>
    [[gnu::always_inline]] void Steps(const ResolvedStep* const steps, const std::int32_t height, const std::int32_t j,
                                      const std::int32_t xb, const double* const* const rowAt)
    {
        if constexpr (Phase < K) {
            if (Checked && j + Phase >= height)
                return;
            Step<Phase>(steps, j + Phase, xb, rowAt);
            Steps<Phase + 1, Checked>(steps, height, j, xb, rowAt);
        }
    }

    // All mirror rows, K at a time and then the rest.
    [[gnu::always_inline]] void Sum(const ResolvedStep* const steps, const std::int32_t height, const std::int32_t xb,
                                    const double* const* const rowAt)
    {
        std::int32_t j = 1;
        for (; j + K <= height; j += K)
            Steps<0, false>(steps, height, j, xb, rowAt);
        Steps<0, true>(steps, height, j, xb, rowAt);
    }

    // The terms rows 1..K-1 add at this mirror row, after the point changed.
    template <int Phase, typename Source>
    [[gnu::always_inline]] static void Refill(V (&ring)[K][B], const Source& source, const double* const* const rows)
    {
#pragma GCC unroll 32
        for (int k = 1; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                ring[Slot(Phase, k)][v] = source.Load(rows[-k], v);
    }

    // The terms rows 1..K-1 add at this mirror row, after a mirror's offset
    // moved by Delta = +-1 entries: each kept vector moved by one lane, and
    // one entry read afresh. That is one lane shuffle and an 8-byte read per
    // vector instead of a 64-byte read, which mostly straddles two cache lines
    // (and for the right mirror a lane reversal), for the same entries. It
    // pays on AVX-512 only (measured).
    template <int Phase, int Delta, bool Right>
    [[gnu::always_inline]] static void Shift(V (&ring)[K][B], const BlockSource<V, Right>& source,
                                             const double* const* const rows)
    {
        constexpr int N = Lanes<V>::N;
        // Lane l holds entry index + along * (v * N + l): the entries move up
        // the lanes or down, and the lane that comes in is the top or lane 0.
        constexpr int along = Right ? -1 : 1;
        constexpr bool down = along * Delta > 0;
        constexpr int incoming = down ? N - 1 : 0;
#pragma GCC unroll 32
        for (int k = 1; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v) {
                const V entry{rows[-k][source.index + along * (v * N + incoming)]};
                const V fresh = __builtin_shuffle(entry, typename Lanes<V>::Index{});
                V& kept = ring[Slot(Phase, k)][v];
                kept = __builtin_shuffle(kept, fresh, down ? Lanes<V>::OneDown : Lanes<V>::OneUp);
            }
    }

    // The terms row 0 adds at this mirror row.
    template <int Phase, typename Source>
    [[gnu::always_inline]] static void LoadFirst(V (&ring)[K][B], const Source& source, const double* const* const rows)
    {
#pragma GCC unroll 32
        for (int v = 0; v < B; ++v)
            ring[Phase][v] = source.Load(rows[0], v);
    }
};

// A block with a whole-number point strictly inside it at some mirror row:
// every row reads its own terms, splitting a vector where the point lies.
template <typename V, int K, int B>
[[gnu::always_inline]] inline void SumSplitBlock(const KernelInput& in, const RowGroup& g, const std::int32_t xb,
                                                 const std::int32_t lastColumn, double* const sums,
                                                 const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    constexpr int N = Lanes<V>::N;
    V acc[K][B] = {};
    for (std::int32_t j = 1; j < in.height; ++j) {
        const MirrorStep& step = in.steps->plain[static_cast<std::size_t>(j)];
        const TermSource<V, false> leftSource(step.left, xb, lastColumn);
        const TermSource<V, true> rightSource(step.right, xb, lastColumn);
        // rows[-k]: the table row that row k meets at mirror row j.
        const double* const* const rows = rowAt + (j + K - 1);
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                acc[k][v] = (acc[k][v] + leftSource.Load(rows[-k], v)) + rightSource.Load(rows[-k], v);
    }
#pragma GCC unroll 32
    for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
        for (int v = 0; v < B; ++v)
            __builtin_memcpy(sums + k * pitch + (xb - g.begin) + v * N, &acc[k][v], sizeof(V));
}

template <typename V, int K, int B>
[[gnu::always_inline]] inline void SumRows(const KernelInput& in, const RowGroup& g, double* const sums,
                                           const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    const double* const* const rowAt = scratch.rowAt.data();
    constexpr int N = Lanes<V>::N;
    constexpr std::int32_t width = N * B;
    const std::int32_t lastStart = std::max(g.begin, g.end - width);

    for (std::int32_t xb = g.begin;; xb += width) {
        xb = std::min(xb, lastStart);
        const std::int32_t lastColumn = std::min(xb + width, g.end) - 1;
        // Nearly every block has no whole-number mirror column strictly inside
        // it and takes the ring, with the offsets resolved for its side of them.
        const std::int32_t leftBefore = WholeBefore(in.steps->leftWhole, xb, lastColumn);
        const std::int32_t rightBefore = WholeBefore(in.steps->rightWhole, xb, lastColumn);
        if (leftBefore >= 0 && rightBefore >= 0) [[likely]] {
            TermRing<V, K, B> ring;
#pragma GCC unroll 32
            for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
                for (int v = 0; v < B; ++v)
                    ring.acc[k][v] = ring.left[k][v] = ring.right[k][v] = V{};
            ring.Sum(ResolvedSteps(*in.steps, leftBefore, rightBefore), in.height, xb, rowAt);
#pragma GCC unroll 32
            for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
                for (int v = 0; v < B; ++v)
                    __builtin_memcpy(sums + k * pitch + (xb - g.begin) + v * N, &ring.acc[k][v], sizeof(V));
        } else {
            SumSplitBlock<V, K, B>(in, g, xb, lastColumn, sums, pitch, rowAt);
        }
        if (xb == lastStart)
            break;
    }
}

// Groups have K rows, or 4, 2 or 1 at the end of the rows (see
// GroupRowsAtMost), so that only those sizes need code of their own.
template <typename V, int K, int B>
[[gnu::always_inline]] inline void SumGroupRows(const KernelInput& in, const RowGroup& g, double* const sums,
                                                const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    if (g.rows == K) {
        SumRows<V, K, B>(in, g, sums, pitch, scratch);
        return;
    }
    switch (g.rows) {
    case 4:
        if constexpr (K > 4)
            SumRows<V, 4, B>(in, g, sums, pitch, scratch);
        return;
    case 2:
        if constexpr (K > 2)
            SumRows<V, 2, B>(in, g, sums, pitch, scratch);
        return;
    case 1:
        if constexpr (K > 1)
            SumRows<V, 1, B>(in, g, sums, pitch, scratch);
        return;
    default:
        std::abort(); // PlanField makes no other size
    }
}

void SumBaseline(const KernelInput& in, const RowGroup& g, double* const sums, const std::ptrdiff_t pitch,
                 KernelScratch& scratch)
{
    SumGroupRows<Vec2, BaselineRows, BaselineVectors>(in, g, sums, pitch, scratch);
}

__attribute__((target("avx2"))) void SumAvx2(const KernelInput& in, const RowGroup& g, double* const sums,
                                             const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    SumGroupRows<Vec4, Avx2Rows, Avx2Vectors>(in, g, sums, pitch, scratch);
}

__attribute__((target("avx512f"))) void SumAvx512(const KernelInput& in, const RowGroup& g, double* const sums,
                                                  const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    SumGroupRows<Vec8, Avx512Rows, Avx512Vectors>(in, g, sums, pitch, scratch);
}

} // namespace

namespace {

// The distinct floors of the whole-number points, ascending, and each
// point's position among them.
void WholeFloors(const std::vector<MirrorPoint>& points, std::vector<std::int32_t>& floors,
                 std::vector<std::int32_t>& rank)
{
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].whole)
            floors.push_back(points[j].floor);
    }
    std::sort(floors.begin(), floors.end());
    floors.erase(std::unique(floors.begin(), floors.end()), floors.end());
    rank.assign(points.size(), StepTable::NotWhole);
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].whole)
            rank[j] = static_cast<std::int32_t>(std::lower_bound(floors.begin(), floors.end(), points[j].floor)
                                                - floors.begin());
    }
}

} // namespace

StepTable MakeStepTable(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right)
{
    StepTable table;
    table.plain.resize(left.size());
    for (std::size_t j = 1; j < left.size(); ++j)
        table.plain[j] = {left[j], right[j]};
    WholeFloors(left, table.leftWhole, table.leftRank);
    WholeFloors(right, table.rightWhole, table.rightRank);
    return table;
}

bool Supported(const VectorPath path)
{
    switch (path) {
    case VectorPath::Avx512:
        return __builtin_cpu_supports("avx512f");
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Baseline:
        break;
    }
    return true;
}

VectorPath FastestPath()
{
    if (Supported(VectorPath::Avx512))
        return VectorPath::Avx512;
    if (Supported(VectorPath::Avx2))
        return VectorPath::Avx2;
    return VectorPath::Baseline;
}

const char* VectorPathName(const VectorPath path)
{
    switch (path) {
    case VectorPath::Avx512:
        return "avx512";
    case VectorPath::Avx2:
        return "avx2";
    case VectorPath::Baseline:
        break;
    }
    return "baseline";
}

std::int32_t BlockWidth(const VectorPath path)
{
    switch (path) {
    case VectorPath::Avx512:
        return Lanes<Vec8>::N * Avx512Vectors;
    case VectorPath::Avx2:
        return Lanes<Vec4>::N * Avx2Vectors;
    case VectorPath::Baseline:
        break;
    }
    return Lanes<Vec2>::N * BaselineVectors;
}

std::int32_t GroupRowsAtMost(const VectorPath path, const std::int32_t rows)
{
    const std::int32_t most = GroupRows(path);
    if (rows >= most)
        return most;
    for (const std::int32_t size : {4, 2, 1}) {
        if (rows >= size && size < most)
            return size;
    }
    return 0;
}

std::int32_t GroupRows(const VectorPath path)
{
    switch (path) {
    case VectorPath::Avx512:
        return Avx512Rows;
    case VectorPath::Avx2:
        return Avx2Rows;
    case VectorPath::Baseline:
        break;
    }
    return BaselineRows;
}

void SumGroup(const VectorPath path, const KernelInput& in, const RowGroup& group, double* const sums,
              const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    // rowAt[j - k + rows - 1]: the table row that row k of the group meets at mirror row j.
    std::vector<const double*>& rowAt = scratch.rowAt;
    rowAt.resize(static_cast<std::size_t>(in.height + group.rows - 1));
    for (std::int32_t t = 1 - (group.rows - 1); t < in.height; ++t)
        rowAt[static_cast<std::size_t>(t + group.rows - 1)] = in.table->Row(std::abs(group.firstRow - t));
    switch (path) {
    case VectorPath::Avx512:
        SumAvx512(in, group, sums, pitch, scratch);
        return;
    case VectorPath::Avx2:
        SumAvx2(in, group, sums, pitch, scratch);
        return;
    case VectorPath::Baseline:
        break;
    }
    SumBaseline(in, group, sums, pitch, scratch);
}
