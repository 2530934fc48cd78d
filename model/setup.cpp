/*
 * Copies the five mirror settings between a Setup and the geometry model's inputs, in either
 * direction, without checking their ranges.
 */
#include "model/setup.h"

ResonatorInputs InputsOf(const Setup& setup, const std::int32_t width, const std::int32_t height)
{
    // Both slider maxima keep their default, RadiusSlider.max, since a Setup holds none.
    ResonatorInputs inputs;
    inputs.LeftSliderPosition = setup.left;
    inputs.RightSliderPosition = setup.right;
    inputs.MirrorShift = setup.shift;
    inputs.LeftFlat = setup.leftFlat;
    inputs.RightFlat = setup.rightFlat;
    inputs.PictureWidth = width;
    inputs.PictureHeight = height;
    return inputs;
}

ResonatorModel ModelOf(const Setup& setup, const std::int32_t width, const std::int32_t height)
{
    // LeftRadius and RightRadius stay 0 until UpdateRadii runs on the model.
    return ModelOf(InputsOf(setup, width, height));
}

Setup SetupOf(const ResonatorInputs& inputs)
{
    // Members with no counterpart in the inputs, such as ray or tem, keep their defaults.
    Setup setup;
    setup.left = inputs.LeftSliderPosition;
    setup.right = inputs.RightSliderPosition;
    setup.shift = inputs.MirrorShift;
    setup.leftFlat = inputs.LeftFlat;
    setup.rightFlat = inputs.RightFlat;
    return setup;
}
