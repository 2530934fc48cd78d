/*
 * Builds the starting states the tests share and counts pixels in the results. Inputs from
 * Settings go into a SceneState, which derives a model and a picture from them, and DrawnScene
 * then runs RedrawScene on that pair.
 */
#include "support/scene_fixture.h"

#include "picture/scene.h"

#include <algorithm>

ResonatorInputs Settings(const int left, const int right, const int shift, const bool leftFlat, const bool rightFlat,
                         const int width, const int height)
{
    ResonatorInputs in;
    in.LeftSliderPosition = left;
    in.RightSliderPosition = right;
    in.MirrorShift = shift;
    in.LeftFlat = leftFlat;
    in.RightFlat = rightFlat;
    in.PictureWidth = width;
    in.PictureHeight = height;
    return in;
}

SceneState::SceneState(const ResonatorInputs& in)
    : inputs(in), model(ModelOf(in)), picture(in.PictureWidth, in.PictureHeight)
{
}

SceneState DrawnScene(const ResonatorInputs& in)
{
    SceneState s(in);
    RedrawScene(s.model, s.picture);
    return s;
}

std::size_t CountColour(const Picture& picture, const Colour colour)
{
    const auto& px = picture.Pixels();
    // std::count returns a signed difference, hence the cast to the declared type.
    return static_cast<std::size_t>(std::count(px.begin(), px.end(), colour));
}
