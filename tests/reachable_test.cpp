// The slider points of the g1-g2 plane and the way back from a point to the
// sliders. g = 1 - L / R with the single-precision slider radii, as in
// stability_test: 75 at 0, 2000 at 100.
#include "support/scene_fixture.h"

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

    const struct {
        GPoint target;
        int left;
        int right;
    } corners[] = {
        {{50.0, 50.0}, 100, 100}, // beyond plane-parallel
        {{-50.0, -50.0}, 0, 0},   // far on the concentric side
        {{50.0, -50.0}, 100, 0},
        {{-50.0, 0.79}, 0, 99}, // 0.79 lies nearer 0.7845 (99) than 0.7975 (100)
    };
    for (const auto& c : corners) {
        found = NearestSliders(start, c.target);
        EXPECT_EQ(found.LeftSliderPosition, c.left) << c.target.g1 << ", " << c.target.g2;
        EXPECT_EQ(found.RightSliderPosition, c.right) << c.target.g1 << ", " << c.target.g2;
    }
}

TEST(NearestSliders, AFlatMirrorKeepsItsSlider)
{
    const ResonatorInputs start = Settings(42, 17, 0, true, false);
    const std::vector<double> g = ReachableG(start);
    const ResonatorInputs found = NearestSliders(start, {-3.0, g[75]});
    EXPECT_EQ(found.LeftSliderPosition, 42);
    EXPECT_TRUE(found.LeftFlat);
    EXPECT_EQ(found.RightSliderPosition, 75);

    const ResonatorInputs bothFlat = NearestSliders(Settings(42, 17, 0, true, true), {-3.0, -3.0});
    EXPECT_EQ(bothFlat.LeftSliderPosition, 42);
    EXPECT_EQ(bothFlat.RightSliderPosition, 17);
}

TEST(NearestSliders, RefusesAPointThatIsNoNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(NearestSliders(Settings(30, 30, 0), {nan, 0.0}), std::invalid_argument);
    EXPECT_THROW(NearestSliders(Settings(30, 30, 0), {0.0, -inf}), std::invalid_argument);
}

} // namespace
