/*
 * Lists the vector paths compiled into the build, asks the processor which of them it runs, and
 * splits rows into groups for the summing code. FastestPath keeps the last supported entry of
 * BuiltPaths, so BuiltIn has to stay ordered from narrowest to widest.
 */
#include "model/vector_path.h"

#include <array>

namespace {

#if defined(__x86_64__)
constexpr std::array BuiltIn{VectorPath::Baseline, VectorPath::Avx2, VectorPath::Avx512};
#else
constexpr std::array BuiltIn{VectorPath::Baseline};
#endif

} // namespace

std::span<const VectorPath> BuiltPaths()
{
    return BuiltIn;
}

bool Supported(const VectorPath path)
{
#if defined(__x86_64__)
    switch (path) {
    case VectorPath::Avx512:
        return __builtin_cpu_supports("avx512f");
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Baseline:
        break;
    }
    return true;
#else
    return path == VectorPath::Baseline;
#endif
}

VectorPath FastestPath()
{
    VectorPath fastest = VectorPath::Baseline;
    for (const VectorPath path : BuiltPaths()) {
        if (Supported(path))
            fastest = path;
    }
    return fastest;
}

const char* VectorPathName(const VectorPath path)
{
    return ShapeOf(path).name;
}

std::int32_t BlockWidth(const VectorPath path)
{
    return ShapeOf(path).lanes;
}

std::int32_t GroupRows(const VectorPath path)
{
    return ShapeOf(path).rows;
}

// Full groups come first, then 4, 2 or 1. For Avx512, 17 rows go as 10, 4, 2, 1: after the first
// group 7 are left, then 3, then 1. Zero or negative rows give 0.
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
