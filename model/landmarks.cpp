/*
 * Finds the marked point closest to a given one by a linear scan of the fixed table.
 */
#include "model/landmarks.h"

#include <cmath>

NearLandmark NearestLandmark(const GPoint point)
{
    NearLandmark nearest;
    for (const PlaneLandmark& landmark : PlaneLandmarks) {
        const double distance = std::hypot(point.g1 - landmark.point.g1, point.g2 - landmark.point.g2);
        // Strict < keeps the earlier entry on a tie: (0.5, 0.5) gives (1, 1), not (0, 0).
        if (nearest.landmark == nullptr || distance < nearest.distance)
            nearest = {&landmark, distance};
    }
    return nearest;
}
