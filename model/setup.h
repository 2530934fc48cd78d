// Every control's value in one plain value: the window's sliders and boxes,
// the field and its frame, the motion, the beam, the ray, the spots' mode and
// the page's own choices. The table of controls (model/controls.h) binds each
// member to its control, so whatever reads or writes controls walks that table.
#pragma once

#include "model/resonator.h"
#include "model/settings.h"
#include "model/spot.h"

#include <cstdint>
#include <optional>

struct Setup {
    std::int32_t left = RadiusSlider.start;
    std::int32_t right = RadiusSlider.start;
    std::int32_t shift = ShiftSlider.start;
    bool leftFlat = false;
    bool rightFlat = false;
    bool field = false;
    // A frame of the field at this phase, where one is named.
    std::optional<std::int32_t> phase;
    bool wave = false;
    bool beam = false;
    // The traced ray's start height, where a ray is drawn.
    std::optional<std::int32_t> ray;
    // Its reflections, where they are not the start's.
    std::optional<std::int32_t> bounces;
    TemIndices tem;
    bool more = false;
    // The light the mirrors hold in place of the scene's field: the
    // lowest-loss mode, or the flash after this many round trips where set.
    bool light = false;
    std::optional<std::int32_t> trips;
    // The enlargement of the picture saved as PNG.
    std::int32_t scale = EnlargeFactors[0];

    bool operator==(const Setup&) const = default;
};

// The model's inputs for the setup's mirrors at a picture size.
ResonatorInputs InputsOf(const Setup& setup, std::int32_t width = DesignedPictureWidth,
                         std::int32_t height = DesignedPictureHeight);

// The model of the setup's mirrors at a picture size, MinRadius set: what
// every front end but the desktop window (whose construction keeps its own
// order) works with.
ResonatorModel ModelOf(const Setup& setup, std::int32_t width = DesignedPictureWidth,
                       std::int32_t height = DesignedPictureHeight);

// The mirrors of a setup taken from inputs (the picture's size is not a control).
Setup SetupOf(const ResonatorInputs& inputs);
