#include "model/ray.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr double LeftVertexX = 10.0;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec Unit(const Vec v)
{
    const double length = std::hypot(v.x, v.y);
    return {v.x / length, v.y / length};
}

// One mirror as the ray sees it: a circle's half facing the other mirror, or
// a vertical line. `facing` is +1 for the left mirror (its surface lies left
// of its centre, light leaves it to the right) and -1 for the right one.
struct Mirror {
    bool flat = false;
    double vertex = 0.0; // the line's x for a flat mirror
    double centre = 0.0; // the circle's centre on the axis
    double radius = 0.0;
    double facing = 1.0;
};

// The nearest point ahead (t > 0) where the ray from p along d meets the
// mirror, on the mirror's side of its centre; none if it passes by.
std::optional<Vec> Hit(const Mirror& m, const Vec p, const Vec d)
{
    if (m.flat) {
        const double t = (m.vertex - p.x) / d.x;
        if (!(t > 0.0))
            return std::nullopt;
        return Vec{m.vertex, p.y + t * d.y};
    }
    // |p + t d - c|^2 = r^2 with |d| = 1: t^2 + 2 b t + c = 0.
    const double ox = p.x - m.centre;
    const double b = ox * d.x + p.y * d.y;
    const double c = ox * ox + p.y * p.y - m.radius * m.radius;
    const double discriminant = b * b - c;
    if (discriminant < 0.0)
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    for (const double t : {-b - root, -b + root}) {
        const double x = p.x + t * d.x;
        // The left mirror is the circle's part left of the centre (facing +1).
        if (t > 0.0 && (m.facing > 0.0 ? x <= m.centre : x >= m.centre))
            return Vec{x, p.y + t * d.y};
    }
    return std::nullopt;
}

// The unit normal at a point of the mirror, pointing into the resonator.
Vec Normal(const Mirror& m, const Vec q)
{
    if (m.flat)
        return {m.facing, 0.0};
    return Unit({m.centre - q.x, -q.y});
}

Vec Reflect(const Vec d, const Vec n)
{
    const double dn = d.x * n.x + d.y * n.y;
    return Unit({d.x - 2.0 * dn * n.x, d.y - 2.0 * dn * n.y});
}

Mirror LeftMirror(const ResonatorModel& model, const ResonatorInputs& in)
{
    const double r = static_cast<double>(model.LeftRadius);
    return {in.LeftFlat, LeftVertexX, LeftVertexX + r, r, 1.0};
}

Mirror RightMirror(const ResonatorModel& model, const ResonatorInputs& in)
{
    const double vertex = static_cast<double>(in.PictureWidth - 30 + in.MirrorShift);
    const double r = static_cast<double>(model.RightRadius);
    return {in.RightFlat, vertex, vertex - r, r, -1.0};
}

// Where a ray from p along d meets the picture's top or bottom edge, |y| = H / 2.
Vec ToEdge(const Vec p, const Vec d, const double half)
{
    if (d.y == 0.0)
        return p;
    const double edge = d.y > 0.0 ? half : -half;
    const double t = (edge - p.y) / d.y;
    return {p.x + t * d.x, edge};
}

} // namespace

bool RayHeightFits(const std::int32_t height, const std::int32_t pictureHeight)
{
    // Compared doubled, so that an odd picture height's half is not rounded.
    return height >= 1 && 2 * static_cast<std::int64_t>(height) < pictureHeight;
}

RayTrace TraceRay(ResonatorModel& model, const std::int32_t height, const std::int32_t bounces)
{
    UpdateRadii(model);
    const ResonatorInputs in = model.Inputs();
    if (!RayHeightFits(height, in.PictureHeight))
        throw std::invalid_argument("ray height " + std::to_string(height) + " lies outside 1 to below "
                                    + std::to_string(in.PictureHeight) + " / 2");
    if (bounces < 1 || bounces > MaxRayBounces)
        throw std::invalid_argument("ray reflections " + std::to_string(bounces) + " lie outside 1 to "
                                    + std::to_string(MaxRayBounces));

    const Mirror mirrors[2] = {LeftMirror(model, in), RightMirror(model, in)};
    const double half = static_cast<double>(in.PictureHeight) / 2.0;
    const double h = static_cast<double>(height);
    const Mirror& left = mirrors[0];
    Vec p{left.flat ? left.vertex : left.centre - std::sqrt(left.radius * left.radius - h * h), h};
    Vec d{1.0, 0.0};

    RayTrace trace;
    trace.points.push_back({p.x, p.y});
    int next = 1; // toward the right mirror first
    while (trace.reflections < bounces) {
        const Mirror& m = mirrors[next];
        const std::optional<Vec> q = Hit(m, p, d);
        if (!q || std::abs(q->y) > half) {
            const Vec end = ToEdge(p, d, half);
            trace.points.push_back({end.x, end.y});
            return trace;
        }
        d = Reflect(d, Normal(m, *q));
        p = *q;
        trace.points.push_back({p.x, p.y});
        ++trace.reflections;
        // Light that does not head back toward the other mirror is lost.
        if (!(d.x * m.facing > 0.0))
            return trace;
        next = 1 - next;
    }
    trace.stays = true;
    return trace;
}

namespace {

std::vector<RayPoint> EveryOther(const RayTrace& trace, const std::size_t first)
{
    // Reflection points only: the start and reflections, not an edge point.
    const std::size_t count = static_cast<std::size_t>(trace.reflections) + 1;
    std::vector<RayPoint> points;
    for (std::size_t i = first; i < count; i += 2)
        points.push_back(trace.points[i]);
    return points;
}

} // namespace

std::vector<RayPoint> LeftMirrorPoints(const RayTrace& trace)
{
    return EveryOther(trace, 0);
}

std::vector<RayPoint> RightMirrorPoints(const RayTrace& trace)
{
    return EveryOther(trace, 1);
}
