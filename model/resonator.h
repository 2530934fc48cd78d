// The resonator's mirror geometry: slider positions to radii, mirror surfaces
// and centres of curvature, all in picture pixels (origin top-left, y down).
#pragma once

#include "model/settings.h"

#include <cstdint>
#include <functional>

// The nine values the model reads from the main window's controls. They are
// read afresh at every use, so whoever binds them decides where they come from.
struct ResonatorInputs {
    std::int32_t LeftSliderPosition = RadiusSlider.start;
    std::int32_t LeftSliderMax = RadiusSlider.max;
    std::int32_t RightSliderPosition = RadiusSlider.start;
    std::int32_t RightSliderMax = RadiusSlider.max;
    std::int32_t MirrorShift = ShiftSlider.start;
    std::int32_t PictureWidth = DesignedPictureWidth;
    std::int32_t PictureHeight = DesignedPictureHeight;
    bool LeftFlat = false;
    bool RightFlat = false;

    bool operator==(const ResonatorInputs&) const = default;
};

struct ResonatorModel {
    std::int32_t MinRadius = 0;
    std::int32_t MaxRadius = 2000;
    float LeftRadius = 0.0f;
    float RightRadius = 0.0f;

    // Returns the controls' current values; the model keeps no copy of them.
    std::function<ResonatorInputs()> Inputs;
};

// A model whose inputs are fixed values: for the renderer, tests and benchmarks.
ResonatorModel MakeModel(const ResonatorInputs& inputs);

// MinRadius as the main window's construction sets it: half the picture height.
void SetMinRadius(ResonatorModel& model);

// A model of fixed inputs with MinRadius set, in one step: what every front
// end but the window (whose construction keeps its own order) works with.
ResonatorModel ModelOf(const ResonatorInputs& inputs);

// Throws std::invalid_argument for a position outside 0..max or a max below 1:
// the controls never give one, so it is a caller's fault.
float SliderToRadius(const ResonatorModel& model, std::int32_t position, std::int32_t max);
void UpdateRadii(ResonatorModel& model);

float LeftMirrorX(const ResonatorModel& model, std::int32_t y);
float RightMirrorX(const ResonatorModel& model, std::int32_t y);

std::int32_t LeftCentreX(const ResonatorModel& model);
std::int32_t RightCentreX(const ResonatorModel& model);

// The narrowest picture width at which, for the given (even) height, the left
// mirror lies left of the right one, pixel columns truncated, on every row at
// every slider, shift and flat setting.
std::int32_t NarrowestPictureWidth(std::int32_t height);
