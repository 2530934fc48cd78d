#include "model/resonator.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr float LeftVertexX = 10.0f;
constexpr std::int32_t RightVertexInset = 30;
constexpr double DecadeBase = 10.0;
constexpr float DecadeOffset = 1.0f;
constexpr double SquareExponent = 2.0;

// One stage of the decade mapping, t -> (10^t - 1) / 9, kept to single precision.
float DecadeStage(const float t)
{
    return static_cast<float>((std::pow(DecadeBase, static_cast<double>(t)) - DecadeOffset) / (DecadeBase - 1.0));
}

// Half-width of a mirror circle of the given radius on row y. The difference of
// the squares is exact in double, so it never goes negative by rounding.
double HalfChord(const float radius, const std::int32_t y, const std::int32_t height)
{
    const float axis = static_cast<float>(height / 2);
    const double offset = static_cast<double>(y) - static_cast<double>(axis);
    return std::sqrt(std::pow(static_cast<double>(radius), SquareExponent) - std::pow(offset, SquareExponent));
}

} // namespace

ResonatorModel MakeModel(const ResonatorInputs& inputs)
{
    ResonatorModel model;
    model.Inputs = [inputs] { return inputs; };
    return model;
}

void SetMinRadius(ResonatorModel& model)
{
    model.MinRadius = model.Inputs().PictureHeight / 2;
}

ResonatorModel ModelOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = MakeModel(inputs);
    SetMinRadius(model);
    return model;
}

float SliderToRadius(const ResonatorModel& model, const std::int32_t position, const std::int32_t max)
{
    // Outside 0..max the mapping would give radii below MinRadius, whose mirror
    // circles end inside the picture, or no number at all.
    if (max < 1 || position < 0 || position > max)
        throw std::invalid_argument("slider position " + std::to_string(position) + " lies outside 0.."
                                    + std::to_string(max));
    const float q = static_cast<float>(static_cast<double>(position) / static_cast<double>(max));
    const float f1 = DecadeStage(q);
    const float f2 = DecadeStage(f1);
    const std::int32_t span = model.MaxRadius - model.MinRadius;
    return static_cast<float>(static_cast<double>(model.MinRadius)
                              + static_cast<double>(span) * static_cast<double>(f2));
}

void UpdateRadii(ResonatorModel& model)
{
    const ResonatorInputs in = model.Inputs();
    model.LeftRadius = SliderToRadius(model, in.LeftSliderPosition, in.LeftSliderMax);
    model.RightRadius = SliderToRadius(model, in.RightSliderPosition, in.RightSliderMax);
}

float LeftMirrorX(const ResonatorModel& model, const std::int32_t y)
{
    const ResonatorInputs in = model.Inputs();
    const double s = HalfChord(model.LeftRadius, y, in.PictureHeight);
    const float x = static_cast<float>((static_cast<double>(LeftVertexX) + static_cast<double>(model.LeftRadius)) - s);
    return in.LeftFlat ? LeftVertexX : x;
}

float RightMirrorX(const ResonatorModel& model, const std::int32_t y)
{
    const ResonatorInputs in = model.Inputs();
    const float vertex = static_cast<float>((in.PictureWidth - RightVertexInset) + in.MirrorShift);
    const double s = HalfChord(model.RightRadius, y, in.PictureHeight);
    const float x = static_cast<float>(s + (static_cast<double>(vertex) - static_cast<double>(model.RightRadius)));
    return in.RightFlat ? vertex : x;
}

std::int32_t LeftCentreX(const ResonatorModel& model)
{
    return static_cast<std::int32_t>(static_cast<double>(LeftVertexX) + static_cast<double>(model.LeftRadius));
}

std::int32_t RightCentreX(const ResonatorModel& model)
{
    const ResonatorInputs in = model.Inputs();
    const std::int32_t vertex = in.PictureWidth + in.MirrorShift - RightVertexInset;
    return static_cast<std::int32_t>(static_cast<double>(vertex) - static_cast<double>(model.RightRadius));
}

std::int32_t NarrowestPictureWidth(const std::int32_t height)
{
    // The curves reach farthest at the smallest radius, MinRadius = h = height / 2,
    // on row 0, where the circles end on their centres' columns: the left mirror
    // at 10 + h, the right one at (width - 30 - 14) - h with the largest shift to
    // the left. Both are whole numbers there and every other row lies farther
    // apart, so the mirrors stay apart exactly when 10 + h < width - 44 - h.
    constexpr std::int32_t LargestShiftLeft = -ShiftSlider.min;
    const std::int32_t h = height / 2;
    return static_cast<std::int32_t>(LeftVertexX) + 2 * h + RightVertexInset + LargestShiftLeft + 1;
}
