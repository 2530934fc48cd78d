// Small helpers shared by the tests: a model and picture in a given state.
#pragma once

#include "model/resonator.h"
#include "model/settings.h"
#include "picture/picture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The inputs for the given slider and check-box state (and picture size).
ResonatorInputs Settings(int left, int right, int shift, bool leftFlat = false, bool rightFlat = false,
                         int width = DesignedPictureWidth, int height = DesignedPictureHeight);

// A model on fixed inputs, MinRadius set, and its picture, as the main window
// holds them after construction. RedrawScene has not run yet.
struct SceneState {
    explicit SceneState(const ResonatorInputs& in = ResonatorInputs{});
    ResonatorInputs inputs;
    ResonatorModel model;
    Picture picture;
};

// The picture after the window's construction: the scene for these inputs.
SceneState DrawnScene(const ResonatorInputs& in = ResonatorInputs{});

std::size_t CountColour(const Picture& picture, Colour colour);

// The bits of a double, to compare sums exactly (-0.0 and 0.0 differ).
inline std::uint64_t BitsOf(const double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline Colour Grey(const std::uint32_t level)
{
    return level | (level << 8) | (level << 16);
}
