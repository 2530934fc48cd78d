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

// The inputs set to the reachable point nearest to `target` (Euclidean
// distance in the plane). Each mirror's settings are its slider's positions
// and, beyond the last of them, flat (g = 1), as its check box sets it. A
// curved setting moves the slider there and clears the box (a moved slider's
// maximum becomes RadiusSlider.max); the flat one ticks the box and leaves
// the slider where it is. Ties go to the smaller position, flat last.
// Throws std::invalid_argument for a target that is not a finite point.
ResonatorInputs NearestSliders(const ResonatorInputs& inputs, GPoint target);
