// Every slider and check-box state of the designed picture. Each mirror and its
// cross depend only on their own inputs (left: position and flat; right:
// position, shift and flat), so sweeping each side against a fixed other side
// covers all 101 x 101 x 29 x 4 combinations without drawing them all.
#include "support/scene_fixture.h"

#include "model/field.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct MirrorColumns {
    std::vector<float> left;
    std::vector<float> right;
};

MirrorColumns Columns(const SceneState& s)
{
    MirrorColumns m;
    for (int y = 0; y < s.inputs.PictureHeight; ++y) {
        m.left.push_back(LeftMirrorX(s.model, y));
        m.right.push_back(RightMirrorX(s.model, y));
    }
    return m;
}

std::vector<ResonatorInputs> LeftStates()
{
    std::vector<ResonatorInputs> states;
    for (const bool flat : {false, true}) {
        for (int position = RadiusSlider.min; position <= RadiusSlider.max; ++position) {
            ResonatorInputs in;
            in.LeftSliderPosition = position;
            in.LeftFlat = flat;
            states.push_back(in);
        }
    }
    return states;
}

std::vector<ResonatorInputs> RightStates()
{
    std::vector<ResonatorInputs> states;
    for (const bool flat : {false, true}) {
        for (int shift = ShiftSlider.min; shift <= ShiftSlider.max; ++shift) {
            for (int position = RadiusSlider.min; position <= RadiusSlider.max; ++position) {
                ResonatorInputs in;
                in.RightSliderPosition = position;
                in.MirrorShift = shift;
                in.RightFlat = flat;
                states.push_back(in);
            }
        }
    }
    return states;
}

// What must hold for a drawn scene, whatever the state: only the scene's
// colours, and each mirror's one black pixel per row where its column says,
// inside the range its radius allows.
void CheckScene(const ResonatorInputs& in)
{
    SceneState s = DrawnScene(in);
    const MirrorColumns m = Columns(s);
    const Picture& p = s.picture;
    const float vertex = static_cast<float>(415 + in.MirrorShift);
    for (const Colour c : p.Pixels())
        ASSERT_TRUE(c == White || c == Black || c == Red || c == Green) << std::hex << c;
    for (int y = 0; y < 150; ++y) {
        const float l = m.left[static_cast<std::size_t>(y)];
        const float r = m.right[static_cast<std::size_t>(y)];
        ASSERT_TRUE(std::isfinite(l) && std::isfinite(r));
        // A curved mirror bends at most MinRadius (75) away from its vertex.
        ASSERT_TRUE(l >= 10.0f && l <= 85.0f) << "row " << y << " left " << l;
        ASSERT_TRUE(r >= vertex - 75.0f && r <= vertex) << "row " << y << " right " << r;
        const int lc = static_cast<int>(l);
        const int rc = static_cast<int>(r);
        ASSERT_EQ(p.Pixel(lc, y), Black);
        ASSERT_EQ(p.Pixel(rc, y), Black);
        if (y == 0 || y == 149)
            continue; // the frame row is black throughout
        int blacks = 0;
        for (int x = 1; x < 444; ++x)
            blacks += p.Pixel(x, y) == Black;
        ASSERT_EQ(blacks, 2) << "row " << y;
    }
}

TEST(Sweep, EveryLeftMirrorState)
{
    for (const ResonatorInputs& in : LeftStates()) {
        SCOPED_TRACE("left " + std::to_string(in.LeftSliderPosition) + (in.LeftFlat ? " flat" : ""));
        CheckScene(in);
        if (HasFatalFailure())
            return;
    }
}

TEST(Sweep, EveryRightMirrorState)
{
    for (const ResonatorInputs& in : RightStates()) {
        SCOPED_TRACE("right " + std::to_string(in.RightSliderPosition) + " shift " + std::to_string(in.MirrorShift)
                     + (in.RightFlat ? " flat" : ""));
        CheckScene(in);
        if (HasFatalFailure())
            return;
    }
}

// The two mirrors never meet: the left mirror's rightmost column lies left of
// the right mirror's leftmost one over all states, so combining any left state
// with any right state keeps one black pixel per mirror and row.
TEST(Sweep, MirrorsNeverMeet)
{
    float leftMost = 0.0f;
    for (const ResonatorInputs& in : LeftStates()) {
        const SceneState s = DrawnScene(in);
        for (const float x : Columns(s).left)
            leftMost = std::max(leftMost, x);
    }
    float rightLeast = 1e9f;
    for (const ResonatorInputs& in : RightStates()) {
        const SceneState s = DrawnScene(in);
        for (const float x : Columns(s).right)
            rightLeast = std::min(rightLeast, x);
    }
    EXPECT_EQ(leftMost, 85.0f);
    EXPECT_EQ(rightLeast, 326.0f);
}

// For a spread of states: the field writes only grey pixels strictly between
// the mirrors and leaves the frame, the mirror pixels and the crosses alone.
TEST(Sweep, FieldStaysBetweenTheMirrors)
{
    constexpr int Positions = RadiusSlider.max - RadiusSlider.min + 1;
    constexpr int Shifts = ShiftSlider.max - ShiftSlider.min + 1;
    for (int k = 0; k < 48; ++k) {
        ResonatorInputs in;
        in.LeftSliderPosition = RadiusSlider.min + (k * 37) % Positions;
        in.RightSliderPosition = RadiusSlider.min + (k * 53 + 11) % Positions;
        in.MirrorShift = ShiftSlider.min + (k * 7) % Shifts;
        in.LeftFlat = k % 4 == 1 || k % 4 == 3;
        in.RightFlat = k % 4 == 2 || k % 4 == 3;
        SCOPED_TRACE("state " + std::to_string(k));

        SceneState s = DrawnScene(in);
        Picture expected = s.picture;
        UpdateRadiiAndMarkers(s.model, expected); // crosses drawn again on top
        const MirrorColumns m = Columns(s);
        ComputeField(s.model, s.picture, {});

        for (int y = 0; y < 150; ++y) {
            const int lc = static_cast<int>(m.left[static_cast<std::size_t>(y)]);
            const int rc = static_cast<int>(m.right[static_cast<std::size_t>(y)]);
            for (int x = 0; x < 445; ++x) {
                const Colour after = s.picture.Pixel(x, y);
                const Colour before = expected.Pixel(x, y);
                if (after == before)
                    continue;
                ASSERT_EQ(before, White) << x << ", " << y;
                ASSERT_TRUE(x > lc && x < rc) << x << ", " << y;
                ASSERT_EQ(after, Grey(after & 0xFF)) << x << ", " << y;
                ASSERT_LE(after & 0xFF, 254u);
            }
        }
    }
}

} // namespace
