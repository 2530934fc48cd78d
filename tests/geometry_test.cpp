/*
 * Pins the mirror geometry to exact single-precision values: how a slider position becomes a
 * radius, where the centres lie and where each mirror crosses a row. Most tests get their model
 * from ModelWithRadii and compare with EXPECT_EQ, without a tolerance, so a change in the order or
 * precision of the arithmetic can fail them. The last tests sweep the slider, shift and flat
 * settings, record how far each mirror reaches on each row, and use that to check that
 * NarrowestPictureWidth returns the smallest width that keeps the mirrors apart.
 */
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// SetMinRadius has to run before UpdateRadii, which maps the sliders onto a range starting at
// MinRadius. With MinRadius still 0, a slider at 0 would give a radius of 0 instead of 75.
ResonatorModel ModelWithRadii(const ResonatorInputs& in)
{
    ResonatorModel model = MakeModel(in);
    SetMinRadius(model);
    UpdateRadii(model);
    return model;
}

TEST(SliderToRadius, MapsPositionsToExactSinglePrecisionRadii)
{
    ResonatorModel model = MakeModel({});
    SetMinRadius(model);
    ASSERT_EQ(model.MinRadius, 75);
    ASSERT_EQ(model.MaxRadius, 2000);
    // The ends map to MinRadius and MaxRadius exactly. The curve between them is far from linear:
    // position 50 gives about 233, not the midpoint 1037.5.
    const struct {
        int position;
        float radius;
    } cases[] = {
        {0, 75.0f},
        {10, 89.64874267578125f},
        {30, 137.02459716796875f},
        {50, 233.0240631103515625f},
        {67, 409.113983154296875f},
        {90, 1124.869384765625f},
        {100, 2000.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderToRadius(model, c.position, 100), c.radius) << "position " << c.position;
}

// The controls never pass such a position; a caller that does learns so at once
// instead of getting a radius below MinRadius or no number.
TEST(SliderToRadius, RefusesPositionsOutsideTheRange)
{
    ResonatorModel model = MakeModel({});
    SetMinRadius(model);
    // Besides positions below 0 or above the maximum, a maximum of 0 or less is refused, even for
    // {0, 0}, where the position itself equals the maximum.
    const struct {
        int position;
        int max;
    } refused[] = {{-1, 100}, {101, 100}, {INT_MIN, 100}, {0, 0}, {5, -10}};
    for (const auto& c : refused)
        EXPECT_THROW(SliderToRadius(model, c.position, c.max), std::invalid_argument) << c.position << " of " << c.max;
    // The smallest usable range: a position equal to its maximum gives MaxRadius, whatever that
    // maximum is.
    EXPECT_EQ(SliderToRadius(model, 1, 1), 2000.0f);

    ResonatorInputs in;
    in.RightSliderPosition = RadiusSlider.max + 1;
    model = MakeModel(in);
    SetMinRadius(model);
    // Building the model with the bad position succeeds; it is refused only when UpdateRadii
    // converts it.
    EXPECT_THROW(UpdateRadii(model), std::invalid_argument);
}

TEST(UpdateRadii, FollowsSlidersWhetherOrNotTheMirrorIsFlat)
{
    ResonatorInputs in;
    in.LeftSliderPosition = 50;
    in.RightSliderPosition = 10;
    in.LeftFlat = true;
    in.RightFlat = true;
    const ResonatorModel model = ModelWithRadii(in);
    EXPECT_EQ(model.LeftRadius, 233.0240631103515625f);
    EXPECT_EQ(model.RightRadius, 89.64874267578125f);
    // The centres follow the radii although both mirrors are flat: 10 + 233.02 truncates to 243
    // and 415 - 89.65 to 325.
    EXPECT_EQ(LeftCentreX(model), 243);
    EXPECT_EQ(RightCentreX(model), 325);
}

TEST(MirrorX, StartStateRowsMatchTheTable)
{
    const ResonatorModel model = ModelWithRadii({});
    // Rows are symmetric about row 75, so 74 equals 76 and 1 equals 149, while row 0 has no
    // partner. The curve uses the untruncated centre: on row 0, 147.0246 - sqrt(137.0246^2 - 75^2)
    // = 32.348, whereas the truncated 147 would give 32.323.
    const struct {
        int row;
        float left;
        float right;
    } rows[] = {
        {0, 32.347919464111328125f, 392.652069091796875f},
        {1, 31.7000980377197265625f, 393.299896240234375f},
        {25, 19.4481868743896484375f, 405.55181884765625f},
        {74, 10.0036487579345703125f, 414.996337890625f},
        {75, 10.0f, 415.0f},
        {76, 10.0036487579345703125f, 414.996337890625f},
        {125, 19.4481868743896484375f, 405.55181884765625f},
        {149, 31.7000980377197265625f, 393.299896240234375f},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(LeftMirrorX(model, r.row), r.left) << "row " << r.row;
        EXPECT_EQ(RightMirrorX(model, r.row), r.right) << "row " << r.row;
    }
}

TEST(MirrorX, StartStateTruncatedColumns)
{
    const ResonatorModel model = ModelWithRadii({});
    int leftAtTen = 0;
    int firstAtTen = -1;
    for (int y = 0; y < 150; ++y) {
        const int left = static_cast<int>(LeftMirrorX(model, y));
        const int right = static_cast<int>(RightMirrorX(model, y));
        if (left == 10) {
            ++leftAtTen;
            if (firstAtTen < 0)
                firstAtTen = y;
        }
        // Only on row 75 does the right mirror stand on 415 itself; a fraction less on the other
        // rows already truncates to 414 or below.
        if (y == 75)
            EXPECT_EQ(right, 415);
        else
            EXPECT_LE(right, 414) << "row " << y;
    }
    // Rows 59 to 91, 16 on either side of row 75, share column 10, which makes 2 * 16 + 1 = 33.
    EXPECT_EQ(leftAtTen, 33);
    EXPECT_EQ(firstAtTen, 59);
}

TEST(Centres, FollowRadiiAndShiftWithTruncationTowardZero)
{
    // The left centre is 10 plus the radius and ignores the shift; the right one is 415 plus the
    // shift minus the radius. For the start state 415 - 137.02 = 277.98 truncates to 277. Large
    // radii put the right centre outside the picture, as in 415 - 2000 = -1585.
    const struct {
        const char* name;
        int left, right, shift;
        int leftCentre, rightCentre;
        float rightRow0;
    } cases[] = {
        {"start", 30, 30, 0, 147, 277, 392.652069091796875f},
        {"shift -14", 30, 30, -14, 147, 263, 378.652069091796875f},
        {"shift +14", 30, 30, 14, 147, 291, 406.652069091796875f},
        {"radius 75", 0, 0, 0, 85, 340, 340.0f},
        {"radius 2000", 100, 100, 0, 2010, -1585, 413.59326171875f},
        // -0.113983154296875 truncates to 0, not -1.
        {"right 67, shift -6", 30, 67, -6, 147, 0, 0.0f},
    };
    for (const auto& c : cases) {
        ResonatorInputs in;
        in.LeftSliderPosition = c.left;
        in.RightSliderPosition = c.right;
        in.MirrorShift = c.shift;
        const ResonatorModel model = ModelWithRadii(in);
        EXPECT_EQ(LeftCentreX(model), c.leftCentre) << c.name;
        EXPECT_EQ(RightCentreX(model), c.rightCentre) << c.name;
        // A rightRow0 of 0 marks a case whose mirror position is not checked.
        if (c.rightRow0 != 0.0f) {
            EXPECT_EQ(RightMirrorX(model, 0), c.rightRow0) << c.name;
        }
    }
}

TEST(MirrorX, ExtremeRadii)
{
    ResonatorInputs in;
    in.LeftSliderPosition = 0;
    in.RightSliderPosition = 0;
    // With radius 75, row 0 is exactly one radius from the middle, so the root is 0 and each
    // mirror lies at its centre, 85 or 340. One row further in, sqrt(75^2 - 74^2) = 12.21 already
    // moves them apart to 72.79 and 352.21.
    const ResonatorModel smallest = ModelWithRadii(in);
    EXPECT_EQ(LeftMirrorX(smallest, 0), 85.0f);
    EXPECT_EQ(RightMirrorX(smallest, 0), 340.0f);
    for (const int row : {1, 149}) {
        EXPECT_EQ(LeftMirrorX(smallest, row), 72.7934417724609375f) << "row " << row;
        EXPECT_EQ(RightMirrorX(smallest, row), 352.20654296875f) << "row " << row;
    }

    in.LeftSliderPosition = 100;
    in.RightSliderPosition = 100;
    const ResonatorModel largest = ModelWithRadii(in);
    EXPECT_EQ(LeftMirrorX(largest, 0), 11.40674495697021484375f);
    EXPECT_EQ(RightMirrorX(largest, 0), 413.59326171875f);
}

TEST(MirrorX, FlatMirrorsAreVerticalLinesWhateverTheRadius)
{
    // The extreme radii, 75 and 2000, would show up at once if a flat mirror still used its
    // radius. The shift is added to the right mirror alone.
    for (const int shift : {-14, 0, 14}) {
        ResonatorInputs in;
        in.LeftSliderPosition = 0;
        in.RightSliderPosition = 100;
        in.MirrorShift = shift;
        in.LeftFlat = true;
        in.RightFlat = true;
        const ResonatorModel model = ModelWithRadii(in);
        for (int y = 0; y < 150; ++y) {
            ASSERT_EQ(LeftMirrorX(model, y), 10.0f) << "row " << y;
            ASSERT_EQ(RightMirrorX(model, y), 415.0f + static_cast<float>(shift)) << "row " << y;
        }
    }
}

TEST(Model, InputsAreReadAtTheMomentOfUse)
{
    ResonatorInputs live;
    ResonatorModel model;
    // The callback refers to live itself instead of a copy, so later changes to live reach the
    // model. That is why live is declared first and outlives it.
    model.Inputs = [&live] { return live; };
    SetMinRadius(model);
    UpdateRadii(model);
    EXPECT_EQ(LeftMirrorX(model, 75), 10.0f);
    live.LeftFlat = true;
    live.MirrorShift = 5;
    // Curved, the left mirror would stand at about 32.35 on row 0; the flat flag takes effect
    // without another UpdateRadii.
    EXPECT_EQ(LeftMirrorX(model, 0), 10.0f);
    EXPECT_EQ(RightMirrorX(model, 75), 420.0f);
    // The radius itself only moves on UpdateRadii.
    live.LeftSliderPosition = 0;
    EXPECT_EQ(model.LeftRadius, 137.02459716796875f);
    UpdateRadii(model);
    EXPECT_EQ(model.LeftRadius, 75.0f);
}

// For each row, the rightmost column the left mirror reaches and the leftmost
// the right one reaches, over every slider position, shift and flat setting.
// The mirrors are independent, so this covers every combination of the two.
struct Reach {
    std::vector<std::int32_t> leftMost;  // by row: rightmost truncated left column
    std::vector<std::int32_t> rightMost; // by row: leftmost truncated right column
};

Reach ReachOverAllSettings(const std::int32_t width, const std::int32_t height)
{
    // The starting values lose against any real column, so the first setting tried replaces them.
    Reach r{std::vector<std::int32_t>(static_cast<std::size_t>(height), INT32_MIN),
            std::vector<std::int32_t>(static_cast<std::size_t>(height), INT32_MAX)};
    for (const bool flat : {false, true}) {
        for (int slider = RadiusSlider.min; slider <= RadiusSlider.max; ++slider) {
            for (int shift = ShiftSlider.min; shift <= ShiftSlider.max; ++shift) {
                ResonatorInputs in;
                in.PictureWidth = width;
                in.PictureHeight = height;
                in.LeftSliderPosition = slider;
                in.RightSliderPosition = slider;
                in.MirrorShift = shift;
                in.LeftFlat = flat;
                in.RightFlat = flat;
                const ResonatorModel model = ModelWithRadii(in);
                for (std::int32_t y = 0; y < height; ++y) {
                    const auto row = static_cast<std::size_t>(y);
                    // The shift does not move the left mirror, so one shift value is enough for
                    // it.
                    if (shift == 0)
                        r.leftMost[row] = std::max(r.leftMost[row], static_cast<std::int32_t>(LeftMirrorX(model, y)));
                    r.rightMost[row] = std::min(r.rightMost[row], static_cast<std::int32_t>(RightMirrorX(model, y)));
                }
            }
        }
    }
    return r;
}

// Rows on which the left mirror's pixel is not left of the right one's for some setting.
int CrossingRows(const std::int32_t width, const std::int32_t height)
{
    // The two extremes of a row may come from different settings, which is intended: the mirrors
    // are set independently, so such a pair can occur together. Sharing a column counts as
    // crossing.
    const Reach r = ReachOverAllSettings(width, height);
    int rows = 0;
    for (std::size_t y = 0; y < r.leftMost.size(); ++y)
        rows += r.leftMost[y] >= r.rightMost[y] ? 1 : 0;
    return rows;
}

TEST(NarrowestPictureWidth, KeepsTheMirrorsApartAtEverySettingAndIsExact)
{
    // Each width is the height plus 55. At 205 x 150 the smallest left circle reaches 10 + 75 = 85
    // on row 0, and the right one, shifted by -14, reaches 205 - 30 - 14 - 75 = 86. At width 204
    // both land on 85. Row 1 stays clear because the circles have already drawn apart there, so
    // the expected count is 1.
    const struct {
        std::int32_t height;
        std::int32_t width;
    } cases[] = {{4, 59}, {6, 61}, {150, 205}, {152, 207}, {1000, 1055}};
    for (const auto& c : cases) {
        EXPECT_EQ(NarrowestPictureWidth(c.height), c.width) << c.height;
        EXPECT_EQ(CrossingRows(c.width, c.height), 0) << c.width << "x" << c.height;
        // One pixel narrower, the smallest circles meet on the top row.
        EXPECT_EQ(CrossingRows(c.width - 1, c.height), 1) << c.width - 1 << "x" << c.height;
    }
}

} // namespace
