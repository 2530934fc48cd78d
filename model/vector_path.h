// The vector paths the field runs on, and the one place that chooses the
// instruction set a path's code is compiled for.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

// Baseline runs anywhere: two doubles a vector, SSE2 on x86-64, NEON on ARM,
// 128-bit SIMD in WebAssembly. Avx2 and Avx512 exist on x86-64 only and are
// taken where the processor has them.
enum class VectorPath { Baseline, Avx2, Avx512 };

// What a path's code is made of: doubles per vector, and rows summed at once.
// Each group of Rows rows keeps Rows accumulators and 2 x Rows kept terms in
// vector registers while the mirror rows go by (see TermRing in
// field_kernel.cpp); these are the counts that measured fastest: one row more
// and the compiler runs out of registers (16 for Baseline and Avx2, 32 for
// Avx512). WebAssembly's 128-bit vectors become the machine's 16 vector
// registers too, but its compiler keeps fewer of them free for the ring:
// there three rows measured 27 % faster than five.
struct PathShape {
    const char* name;
    int lanes;
    int rows;
};

constexpr PathShape ShapeOf(const VectorPath path)
{
    switch (path) {
    case VectorPath::Avx512:
        return {"avx512", 8, 10};
    case VectorPath::Avx2:
        return {"avx2", 4, 5};
    case VectorPath::Baseline:
        break;
    }
#if defined(__wasm__)
    return {"baseline", 2, 3};
#else
    return {"baseline", 2, 5};
#endif
}

// Every path this build has code for, baseline first.
std::span<const VectorPath> BuiltPaths();
// Whether this processor runs the path.
bool Supported(VectorPath path);
// The widest path this processor runs.
VectorPath FastestPath();
const char* VectorPathName(VectorPath path);

// Columns summed at once; a group narrower than this is summed as wide.
std::int32_t BlockWidth(VectorPath path);
// Rows summed at once.
std::int32_t GroupRows(VectorPath path);
// The rows of the next group when `rows` rows are left: GroupRows(path), or
// fewer at the end of the rows (4, 2 or 1), so that only a few group sizes
// need code of their own.
std::int32_t GroupRowsAtMost(VectorPath path, std::int32_t rows);

// Work::Run<P>(args...) for P = path, compiled for P's instruction set: Run
// and all it calls must be always inlined, so that their vectors live in that
// set's registers.
#if defined(__x86_64__)
template <typename Work, typename... Args> [[gnu::target("avx2")]] void RunAvx2(Args&&... args)
{
    Work::template Run<VectorPath::Avx2>(std::forward<Args>(args)...);
}
template <typename Work, typename... Args> [[gnu::target("avx512f")]] void RunAvx512(Args&&... args)
{
    Work::template Run<VectorPath::Avx512>(std::forward<Args>(args)...);
}
#endif

template <typename Work, typename... Args> void RunBaseline(Args&&... args)
{
    Work::template Run<VectorPath::Baseline>(std::forward<Args>(args)...);
}

template <typename Work, typename... Args> void RunOn(const VectorPath path, Args&&... args)
{
    switch (path) {
#if defined(__x86_64__)
    case VectorPath::Avx512:
        RunAvx512<Work>(std::forward<Args>(args)...);
        return;
    case VectorPath::Avx2:
        RunAvx2<Work>(std::forward<Args>(args)...);
        return;
#endif
    default:
        break;
    }
    RunBaseline<Work>(std::forward<Args>(args)...);
}
