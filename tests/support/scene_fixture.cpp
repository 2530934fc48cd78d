#include "support/scene_fixture.h"

#include "picture/scene.h"

#include <algorithm>

SceneState::SceneState(const ResonatorInputs& in)
    : inputs(in), model(MakeModel(in)), picture(in.PictureWidth, in.PictureHeight)
{
    SetMinRadius(model);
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
    return static_cast<std::size_t>(std::count(px.begin(), px.end(), colour));
}
