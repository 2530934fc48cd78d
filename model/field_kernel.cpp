#include "model/field_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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
    static constexpr int N = 2;
    static constexpr Index2 Reversed{1, 0};
};
template <> struct Lanes<Vec4> {
    static constexpr int N = 4;
    static constexpr Index4 Reversed{3, 2, 1, 0};
};
template <> struct Lanes<Vec8> {
    static constexpr int N = 8;
    static constexpr Index8 Reversed{7, 6, 5, 4, 3, 2, 1, 0};
};

// Rows per group (K) and vectors per block (B) of each path: K x B
// accumulators stay in registers while the mirror rows go by, and each table
// row that a step loads is used again by the group's other rows in the steps
// that follow.
constexpr int BaselineRows = 4;
constexpr int BaselineVectors = 2;
constexpr int Avx2Rows = 4;
constexpr int Avx2Vectors = 3;
constexpr int Avx512Rows = 8;
constexpr int Avx512Vectors = 3;

// Table index offset of a mirror point for column x; see MirrorPoint.
inline std::int32_t Offset(const MirrorPoint& p, const std::int32_t x)
{
    return p.whole && x > p.floor ? p.floor - 1 : p.floor;
}

// The offset for a block from xb on that does not straddle a whole-number x.
inline std::int32_t BlockOffset(const MirrorPoint& p, const std::int32_t xb)
{
    return p.whole && xb >= p.floor ? p.floor - 1 : p.floor;
}

// The group's rows summed per block of B vectors of columns, over all mirror
// rows, into registers. All columns of a block share one table offset per
// mirror point, except where a whole-number mirror x lies inside the block:
// those rare mirror rows take the lane-by-lane path.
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
        V acc[K][B];
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                acc[k][v] = V{};

        for (std::int32_t j = 1; j < in.height; ++j) {
            const MirrorPoint pl = in.left[j];
            const MirrorPoint pr = in.right[j];
            // Row k of the group meets mirror row j at table row |firstRow + k - j|.
            const double* const* const rows = rowAt + (j + K - 1);
            const bool splitL = pl.whole && xb < pl.floor && lastColumn > pl.floor;
            const bool splitR = pr.whole && xb < pr.floor && lastColumn > pr.floor;
            if (splitL || splitR) [[unlikely]] {
#pragma GCC unroll 32
                for (int k = 0; k < K; ++k) {
                    const double* const row = rows[-k];
#pragma GCC unroll 32
                    for (int v = 0; v < B; ++v) {
                        double lefts[N];
                        double rights[N];
                        for (int l = 0; l < N; ++l) {
                            const std::int32_t x = xb + v * N + l;
                            lefts[l] = row[x - Offset(pl, x)];
                            rights[l] = row[Offset(pr, x) + 1 - x];
                        }
                        V lt;
                        V rt;
                        __builtin_memcpy(&lt, lefts, sizeof(V));
                        __builtin_memcpy(&rt, rights, sizeof(V));
                        acc[k][v] = (acc[k][v] + lt) + rt;
                    }
                }
                continue;
            }
            // Not split: the whole block lies on one side of a whole-number x.
            const std::int32_t leftIndex = xb - BlockOffset(pl, xb);
            const std::int32_t rightIndex = BlockOffset(pr, xb) + 1 - xb - (N - 1);
#pragma GCC unroll 32
            for (int k = 0; k < K; ++k) {
                const double* const row = rows[-k];
#pragma GCC unroll 32
                for (int v = 0; v < B; ++v) {
                    V lt;
                    V rt;
                    __builtin_memcpy(&lt, row + leftIndex + v * N, sizeof(V));
                    __builtin_memcpy(&rt, row + rightIndex - v * N, sizeof(V));
                    rt = __builtin_shuffle(rt, Lanes<V>::Reversed);
                    acc[k][v] = (acc[k][v] + lt) + rt;
                }
            }
        }

#pragma GCC unroll 32
        for (int k = 0; k < K; ++k)
#pragma GCC unroll 32
            for (int v = 0; v < B; ++v)
                __builtin_memcpy(sums + k * pitch + (xb - g.begin) + v * N, &acc[k][v], sizeof(V));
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
