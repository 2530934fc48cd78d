// The points of the g1-g2 plane that the radius sliders can reach at a given
// shift, and the inverse: the slider positions nearest to a point.
#pragma once

#include "model/resonator.h"

#include <cstdint>
#include <vector>

struct GPoint {
    double g1 = 1.0;
    double g2 = 1.0;
};

// The g-values of one mirror over its slider positions (RadiusSlider.min..max)
// at the given inputs' shift and picture size: g = 1 - L / R, as the readout
// computes them. Flat is g = 1.
std::vector<double> ReachableG(const ResonatorInputs& inputs);

// The point the given inputs show, as the stability readout computes it.
GPoint GPointOf(const ResonatorInputs& inputs);

// The inputs with the radius sliders moved to the positions whose point lies
// nearest to `target` (Euclidean distance in the plane; ties to the smaller
// positions; a moved slider's maximum becomes RadiusSlider.max). A flat
// mirror's slider keeps its position: its g stays 1.
// Throws std::invalid_argument for a target that is not a finite point.
ResonatorInputs NearestSliders(const ResonatorInputs& inputs, GPoint target);
