// The marked points of the g1-g2 plane: the resonators a lesson names, where
// the diagram draws them and the point's text says how near they are.
#pragma once

#include "model/reachable.h"
#include "words/catalogue.h"

#include <array>
#include <string_view>

struct PlaneLandmark {
    GPoint point;
    WordKey word; // its name in the word catalogue
};

inline constexpr std::array<PlaneLandmark, 3> PlaneLandmarks{{
    {{1.0, 1.0}, "diagram.landmark_plane_parallel"},
    {{0.0, 0.0}, "diagram.landmark_confocal"},
    {{-1.0, -1.0}, "diagram.landmark_concentric"},
}};

struct NearLandmark {
    const PlaneLandmark* landmark = nullptr;
    double distance = 0.0; // Euclidean, in the plane
};

// The landmark nearest to `point`, the first of equals.
NearLandmark NearestLandmark(GPoint point);
