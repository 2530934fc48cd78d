#include "model/field_kernel.h"

#include "model/lanes.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace {

// The offset for a block from xb on that does not straddle a whole-number x
// (the rule at MirrorPoint).
inline std::int32_t BlockOffset(const MirrorPoint& p, const std::int32_t xb)
{
    return p.whole && xb >= p.floor ? p.floor - 1 : p.floor;
}

// The steps for blocks on the given side: a whole-number floor at or left of
// the block's first column means floor - 1 (the rule at MirrorPoint).
std::vector<ResolvedStep> Resolve(const StepTable& table, const BlockSide side)
{
    std::vector<ResolvedStep> steps(table.plain.size());
    for (std::size_t j = 1; j < table.plain.size(); ++j) {
        const MirrorStep& p = table.plain[j];
        ResolvedStep& s = steps[j];
        s.minusLeftOffset = -static_cast<std::ptrdiff_t>(p.left.floor - (table.leftRank[j] < side.leftBefore ? 1 : 0));
        s.rightOffsetPlusOne = static_cast<std::ptrdiff_t>(p.right.floor
                                                           - (table.rightRank[j] < side.rightBefore ? 1 : 0))
                             + 1;
        s.changed = ResolvedStep::Left | ResolvedStep::Right;
        if (j > 1) {
            const ResolvedStep& before = steps[j - 1];
            const std::ptrdiff_t rightMove = s.rightOffsetPlusOne - before.rightOffsetPlusOne;
            const std::ptrdiff_t leftMove = s.minusLeftOffset - before.minusLeftOffset;
            s.changed = (leftMove != 0 ? ResolvedStep::Left : 0u) | (leftMove == 1 ? ResolvedStep::LeftOneOn : 0u)
                      | (leftMove == -1 ? ResolvedStep::LeftOneBack : 0u) | (rightMove != 0 ? ResolvedStep::Right : 0u)
                      | (rightMove == 1 ? ResolvedStep::RightOneOn : 0u)
                      | (rightMove == -1 ? ResolvedStep::RightOneBack : 0u);
        }
    }
    return steps;
}

// The steps the plan resolved for a side.
const ResolvedStep* ResolvedFor(const StepTable& table, const BlockSide side)
{
    for (const ResolvedSteps& r : table.resolved) {
        if (r.side == side)
            return r.byRow.data();
    }
    std::abort(); // ResolveBlocks covers every block of the plan's groups
}

// A block's terms in a table row, the block's first column reading entry `at`
// (and the others the entries after it, or for the right mirror before it).
template <typename V, bool Right>
[[gnu::always_inline]] inline V ReadTerms(const double* const row, const std::ptrdiff_t at)
{
    if constexpr (Right) {
        // The right mirror's entries run backwards along the columns.
        return lanes::Reversed(lanes::Load<V>(row + at - (lanes::CountOf<V> - 1)));
    } else {
        return lanes::Load<V>(row + at);
    }
}

// The terms of a block whose columns all share one table offset.
template <typename V, bool Right> struct BlockSource {
    [[gnu::always_inline]] V Load(const double* const row) const { return ReadTerms<V, Right>(row, index); }

    std::ptrdiff_t index;
};

// Where one mirror row's terms for a block of columns come from, wherever the
// block lies against a whole-number point: the columns right of such a point
// inside the block take their terms from a second read, one entry on.
template <typename V, bool Right> struct TermSource {
    TermSource(const MirrorPoint& p, const std::int32_t blockStart, const std::int32_t lastColumn)
        : split(p.whole && blockStart < p.floor && lastColumn > p.floor),
          index(Right ? BlockOffset(p, blockStart) + 1 - blockStart : blockStart - BlockOffset(p, blockStart)),
          splitLane(p.floor - blockStart)
    {
    }

    [[gnu::always_inline]] V Load(const double* const row) const
    {
        const V terms = ReadTerms<V, Right>(row, index);
        if (!split)
            return terms;
        // The block starts left of the whole-number x, so index is that of
        // the columns left of it; lanes right of x read one entry on.
        const V beyond = ReadTerms<V, Right>(row, Right ? index - 1 : index + 1);
        return lanes::Ascending<V>(0) > static_cast<long long>(splitLane) ? beyond : terms;
    }

    bool split;
    std::int32_t index;
    std::int32_t splitLane; // lanes above this one lie right of a whole-number x
};

// The group's rows summed for one block of columns over all mirror rows, in
// registers, from one table: the sines, or the cosines `at` entries on.
//
// Row k of the group meets mirror row j at table row |firstRow + k - j|, which
// row k + 1 meets again at mirror row j + 1. While a mirror's point stays the
// same from one mirror row to the next (most rows near its vertex, every row
// of a flat mirror), row k + 1 therefore adds exactly the terms row k added
// one step before. The terms are kept in a ring of K slots, slot (j - 1 - k)
// mod K for row k at mirror row j, so such a step loads only the terms of
// row 0. The mirror rows are unrolled K at a time so that every slot index is
// a constant and the ring stays in registers.
template <typename V, int K> struct TermRing {
    V acc[K] = {};
    V left[K] = {};
    V right[K] = {};

    // Moving kept terms by a lane pays where a vector read mostly straddles
    // two cache lines: on the 64-byte vectors (measured).
    static constexpr bool ShiftsKeptTerms = sizeof(V) == 64;

    static constexpr int Slot(const int phase, const int k) { return (phase - k + K) % K; }

    // Mirror row j: one offset per mirror, and a single test for the common
    // case that neither point changed.
    template <int Phase>
    [[gnu::always_inline]] void Step(const ResolvedStep* const steps, const std::int32_t j, const std::int32_t xb,
                                     const double* const* const rowAt, const std::ptrdiff_t at)
    {
        // rows[-k] + at: the table row that row k meets at mirror row j.
        const double* const* const rows = rowAt + (j + K - 1);
        const ResolvedStep& step = steps[j];
        const BlockSource<V, false> leftSource{xb + step.minusLeftOffset};
        const BlockSource<V, true> rightSource{step.rightOffsetPlusOne - xb};
        if (step.changed != 0) [[unlikely]] {
            Move<Phase>(left, leftSource, rows, at, step.changed & ResolvedStep::Left,
                        step.changed & ResolvedStep::LeftOneOn, step.changed & ResolvedStep::LeftOneBack);
            Move<Phase>(right, rightSource, rows, at, step.changed & ResolvedStep::Right,
                        step.changed & ResolvedStep::RightOneOn, step.changed & ResolvedStep::RightOneBack);
        }
        left[Phase] = leftSource.Load(rows[0] + at);
        right[Phase] = rightSource.Load(rows[0] + at);
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
            acc[k] = (acc[k] + left[Slot(Phase, k)]) + right[Slot(Phase, k)];
    }

    // Mirror rows j..j+K-1; Checked: only those below height.
    template <int Phase, bool Checked>
    [[gnu::always_inline]] void Steps(const ResolvedStep* const steps, const std::int32_t height, const std::int32_t j,
                                      const std::int32_t xb, const double* const* const rowAt, const std::ptrdiff_t at)
    {
        if constexpr (Phase < K) {
            if (Checked && j + Phase >= height)
                return;
            Step<Phase>(steps, j + Phase, xb, rowAt, at);
            Steps<Phase + 1, Checked>(steps, height, j, xb, rowAt, at);
        }
    }

    // All mirror rows, K at a time and then the rest, all through the ring:
    // reading the rest afresh instead measured 5-7% slower. `at`: where the
    // table's entries lie from the sines' (0, or the cosine gap).
    [[gnu::always_inline]] void Sum(const ResolvedStep* const steps, const std::int32_t height, const std::int32_t xb,
                                    const double* const* const rowAt, const std::ptrdiff_t at)
    {
        std::int32_t j = 1;
        for (; j + K <= height; j += K)
            Steps<0, false>(steps, height, j, xb, rowAt, at);
        Steps<0, true>(steps, height, j, xb, rowAt, at);
    }

    // The kept terms of one mirror after its offset changed: moved by a lane
    // where it moved by one entry and that pays, else read afresh.
    template <int Phase, bool Right>
    [[gnu::always_inline]] static void
    Move(V (&ring)[K], const BlockSource<V, Right>& source, const double* const* const rows, const std::ptrdiff_t at,
         const std::uint32_t changed, const std::uint32_t oneOn, const std::uint32_t oneBack)
    {
        if constexpr (ShiftsKeptTerms) {
            if (oneOn != 0) {
                Shift<Phase, 1>(ring, source, rows, at);
                return;
            }
            if (oneBack != 0) {
                Shift<Phase, -1>(ring, source, rows, at);
                return;
            }
        }
        if (changed != 0)
            Refill<Phase>(ring, source, rows, at);
    }

    // The terms rows 1..K-1 add at this mirror row, after the point changed.
    template <int Phase, typename Source>
    [[gnu::always_inline]] static void Refill(V (&ring)[K], const Source& source, const double* const* const rows,
                                              const std::ptrdiff_t at)
    {
#pragma GCC unroll 32
        for (int k = 1; k < K; ++k)
            ring[Slot(Phase, k)] = source.Load(rows[-k] + at);
    }

    // The terms rows 1..K-1 add at this mirror row, after a mirror's offset
    // moved by Delta = +-1 entries: each kept vector moved by one lane, and
    // one entry read afresh. That is one lane shuffle and an 8-byte read per
    // vector instead of a full read (and for the right mirror a lane
    // reversal), for the same entries.
    template <int Phase, int Delta, bool Right>
    [[gnu::always_inline]] static void Shift(V (&ring)[K], const BlockSource<V, Right>& source,
                                             const double* const* const rows, const std::ptrdiff_t at)
    {
        constexpr int N = lanes::CountOf<V>;
        // Lane l holds entry index + along * l: the entries move up the lanes
        // or down, and the lane that comes in is the top or lane 0.
        constexpr int along = Right ? -1 : 1;
        constexpr bool down = along * Delta > 0;
        constexpr int incoming = down ? N - 1 : 0;
#pragma GCC unroll 32
        for (int k = 1; k < K; ++k) {
            const V entry{rows[-k][at + source.index + along * incoming]};
            const V fresh = lanes::SplatFirst(entry);
            V& kept = ring[Slot(Phase, k)];
            kept = down ? lanes::OneDown(kept, fresh) : lanes::OneUp(kept, fresh);
        }
    }
};

// A block with a whole-number point strictly inside it at some mirror row:
// every row reads its own terms, splitting a vector where the point lies.
template <typename V, int K, int T>
[[gnu::always_inline]] inline void SumSplitBlock(const KernelInput& in, const std::int32_t xb,
                                                 const std::int32_t lastColumn, V (&acc)[T][K],
                                                 const double* const* const rowAt)
{
    for (std::int32_t j = 1; j < in.height; ++j) {
        const MirrorStep& step = in.steps->plain[static_cast<std::size_t>(j)];
        const TermSource<V, false> leftSource(step.left, xb, lastColumn);
        const TermSource<V, true> rightSource(step.right, xb, lastColumn);
        // rows[-k]: the table row that row k meets at mirror row j.
        const double* const* const rows = rowAt + (j + K - 1);
        for (int t = 0; t < T; ++t) {
            const std::ptrdiff_t at = t * in.cosineGap;
#pragma GCC unroll 32
            for (int k = 0; k < K; ++k)
                acc[t][k] = (acc[t][k] + leftSource.Load(rows[-k] + at)) + rightSource.Load(rows[-k] + at);
        }
    }
}

// One block of a group's columns, xb..lastColumn, all rows of the group, from
// T tables. The tables go one after the other, each through the ring: a ring
// over both at once holds twice the vectors, and with fewer rows to fit the
// registers it measured slower than the two passes on every path.
template <typename V, int K, int T>
[[gnu::always_inline]] inline void SumBlock(const KernelInput& in, const RowGroup& g, const std::int32_t xb,
                                            const std::int32_t lastColumn, double* const* const sums,
                                            const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    const auto store = [&](const int t, const V(&acc)[K]) __attribute__((always_inline))
    {
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
            lanes::Store(sums[t] + k * pitch + (xb - g.begin), acc[k]);
    };
    // Nearly every block has no whole-number mirror column strictly inside
    // it and takes the ring, with the offsets resolved for its side of them.
    BlockSide side;
    if (SideOf(*in.steps, xb, lastColumn, side)) [[likely]] {
        const ResolvedStep* const steps = ResolvedFor(*in.steps, side);
#pragma GCC unroll 2
        for (int t = 0; t < T; ++t) {
            TermRing<V, K> ring;
            ring.Sum(steps, in.height, xb, rowAt, t * in.cosineGap);
            store(t, ring.acc);
        }
        return;
    }
    V acc[T][K] = {};
    SumSplitBlock<V, K, T>(in, xb, lastColumn, acc, rowAt);
    for (int t = 0; t < T; ++t)
        store(t, acc[t]);
}

template <typename V, int K, int T>
[[gnu::always_inline]] inline void SumRows(const KernelInput& in, const RowGroup& g, double* const (&sums)[T],
                                           const std::ptrdiff_t pitch, const KernelScratch& scratch)
{
    const double* const* const rowAt = scratch.rowAt.data();
    // The block's code is inlined too, so that it runs on the path's registers.
    ForEachBlock(
        g, lanes::CountOf<V>, [&](const std::int32_t xb, const std::int32_t lastColumn) __attribute__((always_inline)) {
            SumBlock<V, K, T>(in, g, xb, lastColumn, sums, pitch, rowAt);
        });
}

// Several groups, block by block across them: the n-th block of every group,
// then the (n + 1)-th. The groups' blocks at one place read nearly the same
// table entries, so the table passes through the cache once for all of them
// instead of once a group.
template <int T> struct BandWork {
    template <VectorPath P>
    [[gnu::always_inline]] static void Run(const KernelInput& in, const std::span<const GroupSums> groups,
                                           const std::ptrdiff_t pitch, const KernelScratch& scratch)
    {
        constexpr int K = ShapeOf(P).rows;
        constexpr std::int32_t N = ShapeOf(P).lanes;
        using V = typename Lanes<N>::Double;
        for (std::int32_t n = 0;; ++n) {
            bool any = false;
            for (std::size_t b = 0; b < groups.size(); ++b) {
                const RowGroup& g = groups[b].group;
                // The blocks of ForEachBlock: the last one moved left to end at the group's end.
                const std::int32_t lastStart = std::max(g.begin, g.end - N);
                if (n > 0 && g.begin + (n - 1) * N >= lastStart)
                    continue;
                any = true;
                const std::int32_t xb = std::min(g.begin + n * N, lastStart);
                const std::int32_t lastColumn = std::min(xb + N, g.end) - 1;
                double* const sums[2] = {groups[b].sines, groups[b].cosines};
                const double* const* const rowAt = scratch.rowAtOf[b].data();
                if (g.rows == K) {
                    SumBlock<V, K, T>(in, g, xb, lastColumn, sums, pitch, rowAt);
                    continue;
                }
                switch (g.rows) {
                case 4:
                    if constexpr (K > 4)
                        SumBlock<V, 4, T>(in, g, xb, lastColumn, sums, pitch, rowAt);
                    break;
                case 2:
                    if constexpr (K > 2)
                        SumBlock<V, 2, T>(in, g, xb, lastColumn, sums, pitch, rowAt);
                    break;
                case 1:
                    if constexpr (K > 1)
                        SumBlock<V, 1, T>(in, g, xb, lastColumn, sums, pitch, rowAt);
                    break;
                default:
                    std::abort(); // PlanField makes no other size
                }
            }
            if (!any)
                return;
        }
    }
};

// Groups have K rows, or 4, 2 or 1 at the end of the rows (see
// GroupRowsAtMost), so that only those sizes need code of their own.
template <int T> struct SumWork {
    template <VectorPath P>
    [[gnu::always_inline]] static void Run(const KernelInput& in, const RowGroup& g, double* const (&sums)[T],
                                           const std::ptrdiff_t pitch, const KernelScratch& scratch)
    {
        constexpr int K = ShapeOf(P).rows;
        using V = typename Lanes<ShapeOf(P).lanes>::Double;
        if (g.rows == K) {
            SumRows<V, K, T>(in, g, sums, pitch, scratch);
            return;
        }
        switch (g.rows) {
        case 4:
            if constexpr (K > 4)
                SumRows<V, 4, T>(in, g, sums, pitch, scratch);
            return;
        case 2:
            if constexpr (K > 2)
                SumRows<V, 2, T>(in, g, sums, pitch, scratch);
            return;
        case 1:
            if constexpr (K > 1)
                SumRows<V, 1, T>(in, g, sums, pitch, scratch);
            return;
        default:
            std::abort(); // PlanField makes no other size
        }
    }
};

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

void ResolveBlocks(StepTable& table, const RowGroup& group, const std::int32_t width)
{
    ForEachBlock(group, width, [&](const std::int32_t first, const std::int32_t lastColumn) {
        BlockSide side;
        if (!SideOf(table, first, lastColumn, side))
            return;
        for (const ResolvedSteps& r : table.resolved) {
            if (r.side == side)
                return;
        }
        table.resolved.push_back({side, Resolve(table, side)});
    });
}

namespace {

// rowAt[j - k + rows - 1]: the table row that row k of the group meets at mirror row j.
void RowsOfGroup(const KernelInput& in, const RowGroup& group, std::vector<const double*>& rowAt)
{
    rowAt.resize(static_cast<std::size_t>(in.height + group.rows - 1));
    for (std::int32_t t = 1 - (group.rows - 1); t < in.height; ++t)
        rowAt[static_cast<std::size_t>(t + group.rows - 1)] = in.table->Row(std::abs(group.firstRow - t));
}

} // namespace

void SumGroup(const VectorPath path, const KernelInput& in, const RowGroup& group, double* const sums,
              const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    RowsOfGroup(in, group, scratch.rowAt);
    double* const out[1] = {sums};
    RunOn<SumWork<1>>(path, in, group, out, pitch, std::as_const(scratch));
}

void SumGroups(const VectorPath path, const KernelInput& in, const std::span<const GroupSums> groups,
               const std::ptrdiff_t pitch, KernelScratch& scratch)
{
    if (scratch.rowAtOf.size() < groups.size())
        scratch.rowAtOf.resize(groups.size());
    for (std::size_t b = 0; b < groups.size(); ++b)
        RowsOfGroup(in, groups[b].group, scratch.rowAtOf[b]);
    RunOn<BandWork<2>>(path, in, groups, pitch, std::as_const(scratch));
}
