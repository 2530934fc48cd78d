#include "model/field_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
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
};
template <> struct Lanes<Vec4> {
    using Index = Index4;
    static constexpr int N = 4;
    static constexpr Index4 Ascending{0, 1, 2, 3};
    static constexpr Index4 Reversed{3, 2, 1, 0};
};
template <> struct Lanes<Vec8> {
    using Index = Index8;
    static constexpr int N = 8;
    static constexpr Index8 Ascending{0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr Index8 Reversed{7, 6, 5, 4, 3, 2, 1, 0};
};

// Rows per group (K) and vectors per block (B) of each path: K x B
// accumulators stay in registers while the mirror rows go by, together with
// the K x B left and right terms they last added (see TermRing). AVX-512 has
// registers for 7 rows; at 8 the compiler spills some and it measured slower.
constexpr int BaselineRows = 4;
constexpr int BaselineVectors = 1;
constexpr int Avx2Rows = 4;
constexpr int Avx2Vectors = 1;
constexpr int Avx512Rows = 7;
constexpr int Avx512Vectors = 1;

// The offset for a block from xb on that does not straddle a whole-number x.
inline std::int32_t BlockOffset(const MirrorPoint& p, const std::int32_t xb)
{
    return p.whole && xb >= p.floor ? p.floor - 1 : p.floor;
}

// Where the block of columns xb..lastColumn lies against a mirror's
// whole-number points: 0 left of all of them (or there are none), 1 right of
// all of them, -1 otherwise. "Left of x" includes a block ending at x, "right
// of x" one starting at x, as in BlockOffset and TermSource.
inline int Side(const WholeRange& whole, const std::int32_t xb, const std::int32_t lastColumn)
{
    if (whole.lo > whole.hi || lastColumn <= whole.lo)
        return 0;
    if (xb >= whole.hi)
        return 1;
    return -1;
}

// Where one mirror row's terms for a block of columns come from. All columns
// of a block share one table offset, except where a whole-number mirror x lies
// inside the block: for those rare mirror rows the columns right of x take
// their terms from a second read, one entry on. MayBeWhole is false where the
// point's floor is the block's offset: it is not a whole number, or it comes
// from a resolved step table.
template <typename V, bool Right, bool MayBeWhole> struct TermSource {
    static constexpr int N = Lanes<V>::N;
    using Mask = typename Lanes<V>::Index;

    TermSource(const MirrorPoint& p, const std::int32_t blockStart, const std::int32_t lastColumn)
        : split(MayBeWhole && p.whole && blockStart < p.floor && lastColumn > p.floor),
          index(Right ? (MayBeWhole ? BlockOffset(p, blockStart) : p.floor) + 1 - blockStart - (N - 1)
                      : blockStart - (MayBeWhole ? BlockOffset(p, blockStart) : p.floor)),
          splitLane(p.floor - blockStart)
    {
    }

    // Vector v of the block's terms in the given table row.
    [[gnu::always_inline]] V Load(const double* const row, const int v) const
    {
        const V terms = Read(row, v, index);
        if (!MayBeWhole || !split) [[likely]]
            return terms;
        // The block starts left of the whole-number x, so index is that of
        // the columns left of it; lanes right of x read one entry on.
        const V beyond = Read(row, v, Right ? index - 1 : index + 1);
        const Mask lane = Lanes<V>::Ascending + static_cast<long long>(v * N);
        return lane > static_cast<long long>(splitLane) ? beyond : terms;
    }

    [[gnu::always_inline]] static V Read(const double* const row, const int v, const std::ptrdiff_t at)
    {
        V terms;
        if constexpr (Right) {
            // The right mirror's entries run backwards along the columns.
            __builtin_memcpy(&terms, row + at - v * N, sizeof(V));
            return __builtin_shuffle(terms, Lanes<V>::Reversed);
        } else {
            __builtin_memcpy(&terms, row + at + v * N, sizeof(V));
            return terms;
        }
    }

    bool split;
    std::int32_t index;
    std::int32_t splitLane; // lanes above this one lie right of a whole-number x
};

// The terms of a block whose columns all share one table offset.
template <typename V, bool Right> struct BlockSource {
    [[gnu::always_inline]] V Load(const double* const row, const int v) const
    {
        return TermSource<V, Right, false>::Read(row, v, index);
    }

    std::ptrdiff_t index;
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

    // Mirror row j for a block with a whole-number point inside it or on both
    // sides of it: the points as they are, split reads where needed.
    template <int Phase>
    [[gnu::always_inline]] void Step(const MirrorStep* const steps, const std::int32_t j, const std::int32_t xb,
                                     const std::int32_t lastColumn, const double* const* const rowAt)
    {
        // rows[-k]: the table row that row k meets at mirror row j.
        const double* const* const rows = rowAt + (j + K - 1);
        const MirrorStep& step = steps[j];
        if (step.left.whole || step.right.whole) [[unlikely]] {
            Fill<Phase>(left, TermSource<V, false, true>(step.left, xb, lastColumn), step.newLeft, rows);
            Fill<Phase>(right, TermSource<V, true, true>(step.right, xb, lastColumn), step.newRight, rows);
        } else {
            Fill<Phase>(left, TermSource<V, false, false>(step.left, xb, lastColumn), step.newLeft, rows);
            Fill<Phase>(right, TermSource<V, true, false>(step.right, xb, lastColumn), step.newRight, rows);
        }
        Add<Phase>();
    }

    // Mirror row j for every other block: one offset per mirror, and a single
    // test for the common case that neither point changed.
    template <int Phase>
    [[gnu::always_inline]] void Step(const ResolvedStep* const steps, const std::int32_t j, const std::int32_t xb,
                                     const std::int32_t, const double* const* const rowAt)
    {
        const double* const* const rows = rowAt + (j + K - 1);
        const ResolvedStep& step = steps[j];
        const BlockSource<V, false> leftSource{xb + step.left};
        const BlockSource<V, true> rightSource{step.right - xb - (Lanes<V>::N - 1)};
        if (step.changed != 0) [[unlikely]] {
            if ((step.changed & 1) != 0)
                Refill<Phase>(left, leftSource, rows);
            if ((step.changed & 2) != 0)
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

    // Mirror rows j..j+K-1; Checked: only those below height, false once the
    // last one is done.
    template <int Phase, bool Checked, typename StepType>
    [[gnu::always_inline]] bool Steps(const StepType* const steps, const std::int32_t height, const std::int32_t j,
                                      const std::int32_t xb, const std::int32_t lastColumn,
                                      const double* const* const rowAt)
    {
        if constexpr (Phase == K) {
            return true;
        } else {
            if (Checked && j + Phase >= height)
                return false;
            Step<Phase>(steps, j + Phase, xb, lastColumn, rowAt);
            return Steps<Phase + 1, Checked>(steps, height, j, xb, lastColumn, rowAt);
        }
    }

    // All mirror rows, K at a time and then the rest.
    template <typename StepType>
    [[gnu::always_inline]] void Sum(const StepType* const steps, const std::int32_t height, const std::int32_t xb,
                                    const std::int32_t lastColumn, const double* const* const rowAt)
    {
        std::int32_t j = 1;
        for (; j + K <= height; j += K)
            Steps<0, false>(steps, height, j, xb, lastColumn, rowAt);
        Steps<0, true>(steps, height, j, xb, lastColumn, rowAt);
    }

    template <int Phase, typename Source>
    [[gnu::always_inline]] static void Fill(V (&ring)[K][B], const Source& source, const bool newPoint,
                                            const double* const* const rows)
    {
        if (newPoint)
            Refill<Phase>(ring, source, rows);
        LoadFirst<Phase>(ring, source, rows);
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

    // The terms row 0 adds at this mirror row.
    template <int Phase, typename Source>
    [[gnu::always_inline]] static void LoadFirst(V (&ring)[K][B], const Source& source, const double* const* const rows)
    {
#pragma GCC unroll 32
        for (int v = 0; v < B; ++v)
            ring[Phase][v] = source.Load(rows[0], v);
    }
};

template <typename V, int K, int B>
[[gnu::always_inline]] inline void SumRows(const KernelInput& in, const RowGroup& g, double* const sums,
                                           const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    constexpr int N = Lanes<V>::N;
    constexpr std::int32_t width = N * B;
    const std::int32_t lastStart = std::max(g.begin, g.end - width);

    for (std::int32_t xb = g.begin;; xb += width) {
        xb = std::min(xb, lastStart);
        const std::int32_t lastColumn = std::min(xb + width, g.end) - 1;
        TermRing<V, K, B> ring;
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                ring.acc[k][v] = ring.left[k][v] = ring.right[k][v] = V{};

        // Nearly every block lies on one side of each mirror's whole-number
        // points and takes the path without any split reads, which leaves the
        // compiler more registers for the ring.
        const int leftSide = Side(in.steps->leftWhole, xb, lastColumn);
        const int rightSide = Side(in.steps->rightWhole, xb, lastColumn);
        if (leftSide >= 0 && rightSide >= 0) [[likely]]
            ring.Sum(in.steps->resolved[leftSide][rightSide].data(), in.height, xb, lastColumn, rowAt);
        else
            ring.Sum(in.steps->plain.data(), in.height, xb, lastColumn, rowAt);

#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                __builtin_memcpy(sums + k * pitch + (xb - g.begin) + v * N, &ring.acc[k][v], sizeof(V));
        if (xb == lastStart)
            break;
    }
}

// A group of fewer than K rows (the last one) runs with as many rows as it has.
template <typename V, int K, int B>
[[gnu::always_inline]] inline void SumGroupRows(const KernelInput& in, const RowGroup& g, double* const sums,
                                                const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    if constexpr (K > 1) {
        if (g.rows < K) {
            SumGroupRows<V, K - 1, B>(in, g, sums, pitch, rowAt);
            return;
        }
    }
    SumRows<V, K, B>(in, g, sums, pitch, rowAt);
}

void SumBaseline(const KernelInput& in, const RowGroup& g, double* const sums, const std::ptrdiff_t pitch,
                 const double* const* const rowAt)
{
    SumGroupRows<Vec2, BaselineRows, BaselineVectors>(in, g, sums, pitch, rowAt);
}

__attribute__((target("avx2"))) void SumAvx2(const KernelInput& in, const RowGroup& g, double* const sums,
                                             const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    SumGroupRows<Vec4, Avx2Rows, Avx2Vectors>(in, g, sums, pitch, rowAt);
}

__attribute__((target("avx512f"))) void SumAvx512(const KernelInput& in, const RowGroup& g, double* const sums,
                                                  const std::ptrdiff_t pitch, const double* const* const rowAt)
{
    SumGroupRows<Vec8, Avx512Rows, Avx512Vectors>(in, g, sums, pitch, rowAt);
}

} // namespace

namespace {

std::vector<MirrorStep> MirrorSteps(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right)
{
    std::vector<MirrorStep> steps(left.size());
    for (std::size_t j = 1; j < steps.size(); ++j) {
        MirrorStep& s = steps[j];
        s.left = left[j];
        s.right = right[j];
        if (j > 1) {
            const MirrorStep& before = steps[j - 1];
            s.newLeft = s.left.floor != before.left.floor || s.left.whole != before.left.whole;
            s.newRight = s.right.floor != before.right.floor || s.right.whole != before.right.whole;
        }
    }
    return steps;
}

WholeRange WholeRangeOf(const std::vector<MirrorPoint>& points)
{
    WholeRange range{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].whole) {
            range.lo = std::min(range.lo, points[j].floor);
            range.hi = std::max(range.hi, points[j].floor);
        }
    }
    return range;
}

// Points whose floor is the offset: as ResolvedStep.
std::vector<ResolvedStep> ResolvedSteps(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right)
{
    std::vector<ResolvedStep> steps(left.size());
    for (std::size_t j = 1; j < steps.size(); ++j) {
        ResolvedStep& s = steps[j];
        s.left = -static_cast<std::int64_t>(left[j].floor);
        s.right = static_cast<std::int64_t>(right[j].floor) + 1;
        if (j > 1) {
            const ResolvedStep& before = steps[j - 1];
            s.changed = (s.left != before.left ? 1u : 0u) | (s.right != before.right ? 2u : 0u);
        }
    }
    return steps;
}

// The points as a block right of every whole-number point reads them.
std::vector<MirrorPoint> RightOfWhole(std::vector<MirrorPoint> points)
{
    for (MirrorPoint& p : points) {
        if (p.whole)
            p = {p.floor - 1, false};
    }
    return points;
}

} // namespace

StepTable MakeStepTable(const std::vector<MirrorPoint>& left, const std::vector<MirrorPoint>& right)
{
    StepTable table;
    table.plain = MirrorSteps(left, right);
    table.leftWhole = WholeRangeOf(left);
    table.rightWhole = WholeRangeOf(right);
    const std::vector<MirrorPoint> leftShifted = RightOfWhole(left);
    const std::vector<MirrorPoint> rightShifted = RightOfWhole(right);
    for (int l = 0; l < 2; ++l) {
        for (int r = 0; r < 2; ++r)
            table.resolved[l][r] = ResolvedSteps(l == 1 ? leftShifted : left, r == 1 ? rightShifted : right);
    }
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
              const std::ptrdiff_t pitch, std::vector<const double*>& rowAt)
{
    // rowAt[j - k + rows - 1]: the table row that row k of the group meets at mirror row j.
    rowAt.resize(static_cast<std::size_t>(in.height + group.rows - 1));
    for (std::int32_t t = 1 - (group.rows - 1); t < in.height; ++t)
        rowAt[static_cast<std::size_t>(t + group.rows - 1)] = in.table->Row(std::abs(group.firstRow - t));
    const double* const* const rows = rowAt.data();
    switch (path) {
    case VectorPath::Avx512:
        SumAvx512(in, group, sums, pitch, rows);
        return;
    case VectorPath::Avx2:
        SumAvx2(in, group, sums, pitch, rows);
        return;
    case VectorPath::Baseline:
        break;
    }
    SumBaseline(in, group, sums, pitch, rows);
}
