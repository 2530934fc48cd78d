// A ray traced exactly between the two mirrors as they are drawn: it starts on
// the left mirror parallel to the axis and is reflected by the law of
// reflection until it has made its reflections or walks off a mirror.
#pragma once

#include "model/resonator.h"

#include <cstdint>
#include <vector>

// Reflections a ray makes unless told otherwise: 20 round trips.
inline constexpr std::int32_t DefaultRayBounces = 40;
inline constexpr std::int32_t MaxRayBounces = 1000;

// A point in picture pixels: x the column as a real number, y upward from
// the axis row (the axis is H / 2, a height y lies on row trunc(axis - y)).
struct RayPoint {
    double x = 0.0;
    double y = 0.0;
};

struct RayTrace {
    // The start on the left mirror, then every reflection point in turn; a ray
    // that leaves without a next mirror point ends on the picture's top or
    // bottom edge, which is the last point then.
    std::vector<RayPoint> points;
    std::int32_t reflections = 0;
    bool stays = false; // made all its reflections
};

// Whether h is a start height the picture's mirrors can take: 1 <= h < H / 2.
bool RayHeightFits(std::int32_t height, std::int32_t pictureHeight);

// The ray from height h on the left mirror with at most `bounces` reflections,
// for the model's current inputs (radii updated first). Throws
// std::invalid_argument for a height or bounce count outside its range.
RayTrace TraceRay(ResonatorModel& model, std::int32_t height, std::int32_t bounces = DefaultRayBounces);

// The reflection points on one mirror: the left one holds the start too.
std::vector<RayPoint> LeftMirrorPoints(const RayTrace& trace);
std::vector<RayPoint> RightMirrorPoints(const RayTrace& trace);
