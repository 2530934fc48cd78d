// The stability readout against values worked out by hand: the radii are the
// single-precision slider radii (137.02459716796875 = 2245011/16384 at 30,
// 559.18402099609375 = 9161671/16384 at 75), L the vertex columns' difference,
// and g = 1 - L / R as a fraction, e.g. 1 - 405 * 16384 / 2245011 = -4390509/2245011.
#include "support/scene_fixture.h"

#include "model/stability.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One row of inputs with the readout expected from them. A flat mirror has no centre, so its
// centre is nullopt, yet its radius field still holds the slider's value and its g is 1.
struct Case {
    std::string name;
    ResonatorInputs inputs;
    float leftRadius;
    float rightRadius;
    std::int32_t rightVertex;
    std::optional<std::int32_t> leftCentre;
    std::optional<std::int32_t> rightCentre;
    double distance;
    double g1;
    double g2;
    double product;
    StabilityVerdict verdict;
};

constexpr float R30 = 137.02459716796875f;
constexpr float R75 = 559.18402099609375f;
constexpr double G30 = -4390509.0 / 2245011.0;        // -1.9556737138481728
constexpr double G75 = 2526151.0 / 9161671.0;         //  0.27573037713316706
constexpr double G30Shifted = -4161133.0 / 2245011.0; // L = 391: -1.8535022768262606

// Default: L = 415 - 10 = 405, and the centres are 10 + 137.02 = 147.02 and 415 - 137.02 = 277.98,
// cut to 147 and 277. Cutting goes toward zero, so 415 - 559.18 = -144.18 gives -144. A shift of
// -14 moves the right vertex to 401 and L to 391. Products between 0 and 1 are Stable here,
// exactly 1 is Marginal, and 3.82 or -1.96 is Unstable.
const Case cases[] = {
    {"Default", Settings(30, 30, 0, false, false), R30, R30, 415, 147, 277, 405, G30, G30, (G30 * G30),
     StabilityVerdict::Unstable},
    {"Sliders75", Settings(75, 75, 0, false, false), R75, R75, 415, 569, -144, 405, G75, G75, 0.0760272408739985,
     StabilityVerdict::Stable},
    {"BothFlat", Settings(30, 30, 0, true, true), R30, R30, 415, std::nullopt, std::nullopt, 405, 1.0, 1.0, 1.0,
     StabilityVerdict::Marginal},
    {"LeftFlat", Settings(30, 75, 0, true, false), R30, R75, 415, std::nullopt, -144, 405, 1.0, G75, G75,
     StabilityVerdict::Stable},
    {"RightFlat", Settings(30, 30, 0, false, true), R30, R30, 415, 147, std::nullopt, 405, G30, 1.0, G30,
     StabilityVerdict::Unstable},
    {"ShiftedLeft", Settings(30, 30, -14, false, false), R30, R30, 401, 147, 263, 391, G30Shifted, G30Shifted,
     3.4354706902001317, StabilityVerdict::Unstable},
    {"Sliders100", Settings(100, 100, 0, false, false), 2000.0f, 2000.0f, 415, 2010, -1585, 405, 0.7975, 0.7975,
     0.63600625, StabilityVerdict::Stable},
};

class StabilityReadout : public ::testing::TestWithParam<Case> {};

TEST_P(StabilityReadout, MatchesTheHandWorkedValues)
{
    const Case& c = GetParam();
    ResonatorModel model = ModelOf(c.inputs);
    const Stability s = StabilityOf(model);
    EXPECT_EQ(s.leftRadius, c.leftRadius);
    EXPECT_EQ(s.rightRadius, c.rightRadius);
    // The same in every row, since the shift moves only the right vertex.
    EXPECT_EQ(s.leftVertex, 10);
    EXPECT_EQ(s.rightVertex, c.rightVertex);
    EXPECT_EQ(s.leftCentre, c.leftCentre);
    EXPECT_EQ(s.rightCentre, c.rightCentre);
    EXPECT_EQ(s.distance, c.distance);
    // The radii and the distance are compared exactly, but g comes from a division that rounds, so
    // it and the product get a small tolerance.
    EXPECT_NEAR(s.g1, c.g1, 1e-14);
    EXPECT_NEAR(s.g2, c.g2, 1e-14);
    EXPECT_NEAR(s.product, c.product, 1e-14);
    EXPECT_EQ(s.verdict, c.verdict);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Settings, StabilityReadout, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });

// The radii come from the sliders as they stand, not from an earlier redraw.
TEST(StabilityOf, UpdatesTheRadiiFirst)
{
    ResonatorInputs in = Settings(75, 30, 0, false, false);
    ResonatorModel model = ModelOf(in);
    // Leaves the radius for position 75 in the model, which a readout that skipped the update
    // would return.
    UpdateRadii(model);
    // Must come before the lambda below, which captures a copy of the inputs.
    in.LeftSliderPosition = 30;
    model.Inputs = [in] { return in; };
    EXPECT_EQ(StabilityOf(model).leftRadius, R30);
    EXPECT_EQ(model.LeftRadius, R30);
}

} // namespace
