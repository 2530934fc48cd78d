/*
 * Rasterises the trace as a chain of segments between neighbouring points, sampling each at whole
 * columns. A trace of fewer than two points leaves the picture untouched.
 */
#include "picture/ray.h"

#include <algorithm>
#include <cmath>

namespace {

void DrawSegment(const RayPoint a, const RayPoint b, Picture& picture)
{
    if (a.x == b.x)
        return;
    const double axis = static_cast<double>(picture.Height() / 2);
    const double height = static_cast<double>(picture.Height());
    // Ends at 2.3 and 5.8 give columns 3 to 5. Clamping to the picture here keeps the loop short
    // for points far outside it.
    const double lowest = std::max(std::ceil(std::min(a.x, b.x)), 0.0);
    const double highest = std::min(std::floor(std::max(a.x, b.x)), static_cast<double>(picture.Width() - 1));
    for (double x = lowest; x <= highest; x += 1.0) {
        const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        // Heights count upwards from the axis while rows count downwards, hence the subtraction.
        const double row = axis - y;
        // Compared before truncating, so that a height just above the
        // picture does not land on row 0.
        if (row >= 0.0 && row < height)
            picture.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(row), Orange);
    }
}

} // namespace

void DrawRay(const RayTrace& trace, Picture& picture)
{
    for (std::size_t i = 1; i < trace.points.size(); ++i)
        DrawSegment(trace.points[i - 1], trace.points[i], picture);
}
