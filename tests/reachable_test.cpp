// The slider points of the g1-g2 plane and the way back from a point to the
// sliders. g = 1 - L / R with the single-precision slider radii, as in
// stability_test: 75 at 0, 2000 at 100.
#include "support/scene_fixture.h"

#include "model/landmarks.h"
#include "model/reachable.h"
#include "model/stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

TEST(ReachableG, OneValuePerPositionAtTheShiftsDistance)
{
    const struct {
        int shift;
        double atZero; // 1 - L / 75
        double at30;   // 1 - L * 16384 / 2245011
        double atMax;  // 1 - L / 2000
    } cases[] = {
        {0, 1.0 - 405.0 / 75.0, -4390509.0 / 2245011.0, 1.0 - 405.0 / 2000.0},
        {-14, 1.0 - 391.0 / 75.0, -4161133.0 / 2245011.0, 1.0 - 391.0 / 2000.0},
        {14, 1.0 - 419.0 / 75.0, 1.0 - 419.0 * 16384.0 / 2245011.0, 1.0 - 419.0 / 2000.0},
    };
    for (const auto& c : cases) {
        // Whatever the other inputs say: the g's belong to the slider, not to the setting.
        const std::vector<double> g = ReachableG(Settings(90, 10, c.shift, true, false));
        ASSERT_EQ(g.size(), static_cast<std::size_t>(RadiusSlider.max - RadiusSlider.min + 1));
        EXPECT_NEAR(g[0], c.atZero, 1e-14) << c.shift;
        EXPECT_NEAR(g[30], c.at30, 1e-14) << c.shift;
        EXPECT_NEAR(g[100], c.atMax, 1e-14) << c.shift;
        for (std::size_t i = 1; i < g.size(); ++i)
            EXPECT_LT(g[i - 1], g[i]) << "position " << i;
    }
}

TEST(GPointOf, IsTheReadoutsPoint)
{
    const GPoint p = GPointOf(Settings(75, 30, 0, false, true));
    EXPECT_NEAR(p.g1, 2526151.0 / 9161671.0, 1e-14);
    EXPECT_EQ(p.g2, 1.0);
}

// Aimed exactly at a slider point, the inverse finds that point's positions:
// every position of each slider at the shift's extremes and in the middle.
TEST(NearestSliders, FindsEveryReachablePointAgain)
{
    for (const int shift : {ShiftSlider.min, 0, ShiftSlider.max}) {
        const ResonatorInputs start = Settings(RadiusSlider.start, RadiusSlider.start, shift);
        const std::vector<double> g = ReachableG(start);
        for (int left = RadiusSlider.min; left <= RadiusSlider.max; ++left) {
            const int right = RadiusSlider.max - left;
            const ResonatorInputs found = NearestSliders(start, {g[static_cast<std::size_t>(left)],
                                                                 g[static_cast<std::size_t>(right)]});
            ASSERT_EQ(found.LeftSliderPosition, left) << "shift " << shift;
            ASSERT_EQ(found.RightSliderPosition, right) << "shift " << shift;
            const GPoint back = GPointOf(found);
            ASSERT_EQ(back.g1, g[static_cast<std::size_t>(left)]);
            ASSERT_EQ(back.g2, g[static_cast<std::size_t>(right)]);
        }
    }
}

TEST(NearestSliders, PointsBetweenAndBeyond)
{
    const ResonatorInputs start = Settings(30, 30, 0);
    const std::vector<double> g = ReachableG(start);
    // A quarter of the way from position 40 to 41, and three quarters.
    const double near40 = g[40] + 0.25 * (g[41] - g[40]);
    const double near41 = g[40] + 0.75 * (g[41] - g[40]);
    ResonatorInputs found = NearestSliders(start, {near40, near41});
    EXPECT_EQ(found.LeftSliderPosition, 40);
    EXPECT_EQ(found.RightSliderPosition, 41);

    // Beyond position 100 lies the flat setting (g = 1), which ticks the box
    // and leaves the slider at 30.
    const struct {
        GPoint target;
        int left;
        int right;
        bool leftFlat;
        bool rightFlat;
    } corners[] = {
        {{50.0, 50.0}, 30, 30, true, true},   // beyond plane-parallel
        {{-50.0, -50.0}, 0, 0, false, false}, // far on the concentric side
        {{50.0, -50.0}, 30, 0, true, false},
        {{-50.0, 0.79}, 0, 99, false, false}, // 0.79 lies nearer 0.7845 (99) than 0.7975 (100)
    };
    for (const auto& c : corners) {
        found = NearestSliders(start, c.target);
        EXPECT_EQ(found.LeftSliderPosition, c.left) << c.target.g1 << ", " << c.target.g2;
        EXPECT_EQ(found.RightSliderPosition, c.right) << c.target.g1 << ", " << c.target.g2;
        EXPECT_EQ(found.LeftFlat, c.leftFlat) << c.target.g1 << ", " << c.target.g2;
        EXPECT_EQ(found.RightFlat, c.rightFlat) << c.target.g1 << ", " << c.target.g2;
    }
}

// Each mirror's settings are its slider's positions and, one step beyond the
// last, flat: the box ticked, the slider where it was. A curved point moves
// the slider and clears the box.
TEST(NearestSliders, TheFlatSettingIsTheStepBeyondTheLastPosition)
{
    // Position 100 gives g = 1 - L / 2000; flat gives 1; half way between
    // them the nearest setting changes.
    const struct {
        int shift;
        double halfWay; // (1 - L / 2000 + 1) / 2
    } shifts[] = {{0, 0.89875}, {-14, 0.90225}, {14, 0.89525}};
    for (const auto& c : shifts) {
        const ResonatorInputs curved = Settings(42, 17, c.shift);
        const ResonatorInputs beyond = NearestSliders(curved, {c.halfWay + 1e-4, c.halfWay - 1e-4});
        EXPECT_TRUE(beyond.LeftFlat) << c.shift;
        EXPECT_EQ(beyond.LeftSliderPosition, 42) << c.shift;
        EXPECT_FALSE(beyond.RightFlat) << c.shift;
        EXPECT_EQ(beyond.RightSliderPosition, 100) << c.shift;
        EXPECT_EQ(GPointOf(beyond).g1, 1.0) << c.shift;
    }

    // A flat mirror aimed at a curved point takes the slider there and its
    // box is cleared: g = -3 lies nearest position 16 (R = 100.82, g = -3.017).
    const ResonatorInputs leftFlat = Settings(42, 17, 0, true, false);
    const ResonatorInputs unflat = NearestSliders(leftFlat, {-3.0, ReachableG(leftFlat)[75]});
    EXPECT_FALSE(unflat.LeftFlat);
    EXPECT_EQ(unflat.LeftSliderPosition, 16);
    EXPECT_EQ(unflat.RightSliderPosition, 75);

    // From flat mirrors back to curved ones: both boxes cleared.
    const ResonatorInputs bothFlat = Settings(42, 17, 0, true, true);
    const std::vector<double> g = ReachableG(bothFlat);
    const ResonatorInputs found = NearestSliders(bothFlat, {g[20], g[75]});
    EXPECT_FALSE(found.LeftFlat);
    EXPECT_FALSE(found.RightFlat);
    EXPECT_EQ(found.LeftSliderPosition, 20);
    EXPECT_EQ(found.RightSliderPosition, 75);

    // The plane-parallel corner itself is reached, with the sliders kept.
    const ResonatorInputs corner = NearestSliders(Settings(66, 30, -6), {1.0, 1.0});
    EXPECT_TRUE(corner.LeftFlat && corner.RightFlat);
    EXPECT_EQ(corner.LeftSliderPosition, 66);
    EXPECT_EQ(corner.RightSliderPosition, 30);
    EXPECT_EQ(GPointOf(corner).g1, 1.0);
    EXPECT_EQ(GPointOf(corner).g2, 1.0);
}

// The marked points and how far a setting lies from the nearest: the points
// a click on each landmark reaches at the start shift, from the readout.
TEST(NearestLandmark, NamesTheNearestAndItsDistance)
{
    const struct {
        GPoint point;
        WordKey word;
        double distance;
    } cases[] = {
        {{1.0, 1.0}, "diagram.landmark_plane_parallel", 0.0},
        {{0.7975, 0.7975}, "diagram.landmark_plane_parallel", 0.2025 * std::sqrt(2.0)},
        {{0.0101, -0.0101}, "diagram.landmark_confocal", 0.0101 * std::sqrt(2.0)},
        {{-1.0079, -1.0079}, "diagram.landmark_concentric", 0.0079 * std::sqrt(2.0)},
        {{-4.0, -5.0}, "diagram.landmark_concentric", 5.0},                    // 3, 4, 5
        {{0.5, 0.5}, "diagram.landmark_plane_parallel", 0.5 * std::sqrt(2.0)}, // a tie: the first
    };
    for (const auto& c : cases) {
        const NearLandmark near = NearestLandmark(c.point);
        ASSERT_NE(near.landmark, nullptr);
        EXPECT_EQ(near.landmark->word.Name(), c.word.Name()) << c.point.g1 << ", " << c.point.g2;
        EXPECT_NEAR(near.distance, c.distance, 1e-12) << c.point.g1 << ", " << c.point.g2;
    }
}

TEST(NearestSliders, RefusesAPointThatIsNoNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(NearestSliders(Settings(30, 30, 0), {nan, 0.0}), std::invalid_argument);
    EXPECT_THROW(NearestSliders(Settings(30, 30, 0), {0.0, -inf}), std::invalid_argument);
}

} // namespace
