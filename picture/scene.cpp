/*
 * Paints the resonator into the picture in layers, back to front. RedrawScene starts with the
 * background, because its filled rectangle spans the whole picture and would cover what was drawn
 * before it. The crosses follow, and the mirror curves come last, so a curve wins where it meets a
 * cross. The marker step also brings the model's radii up to date, which is why it takes the model
 * by a non-const reference.
 */
#include "picture/scene.h"

namespace {

constexpr std::int32_t CrossArm = 5;

// LineTo leaves out its end pixel, so each arm reaches 5 pixels before the
// centre and 4 after it.
void DrawCross(Picture& picture, const std::int32_t x, const std::int32_t y, const Colour colour)
{
    picture.SetPenColour(colour);
    picture.MoveToEx(x - CrossArm, y);
    picture.LineTo(x + CrossArm, y);
    picture.MoveToEx(x, y - CrossArm);
    picture.LineTo(x, y + CrossArm);
}

template <typename MirrorX> void DrawMirror(const ResonatorModel& model, Picture& picture, MirrorX mirrorX)
{
    const std::int32_t height = model.Inputs().PictureHeight;
    // One pixel per row: a curve that moves several columns from one row to the next shows a gap
    // there. A fractional column is cut toward zero, 12.9 to 12.
    for (std::int32_t y = 0; y < height; ++y)
        picture.SetPixel(static_cast<std::int32_t>(mirrorX(model, y)), y, Black);
}

} // namespace

void ClearPicture(const ResonatorModel& model, Picture& picture)
{
    const ResonatorInputs in = model.Inputs();
    picture.SetBrushColour(White);
    picture.SetPenColour(Black);
    picture.Rectangle(0, 0, in.PictureWidth, in.PictureHeight);
}

void UpdateRadiiAndMarkers(ResonatorModel& model, Picture& picture)
{
    UpdateRadii(model);
    const ResonatorInputs in = model.Inputs();
    const std::int32_t h = in.PictureHeight / 2;
    const std::int32_t xl = LeftCentreX(model);
    const std::int32_t xr = RightCentreX(model);
    // A flat mirror has no finite centre of curvature to mark.
    if (!in.LeftFlat)
        DrawCross(picture, xl, h, Red);
    if (!in.RightFlat)
        DrawCross(picture, xr, h, Green);
}

void DrawLeftMirror(const ResonatorModel& model, Picture& picture)
{
    DrawMirror(model, picture, LeftMirrorX);
}

void DrawRightMirror(const ResonatorModel& model, Picture& picture)
{
    DrawMirror(model, picture, RightMirrorX);
}

void RedrawScene(ResonatorModel& model, Picture& picture)
{
    ClearPicture(model, picture);
    UpdateRadiiAndMarkers(model, picture);
    DrawLeftMirror(model, picture);
    DrawRightMirror(model, picture);
}
