// The fundamental mode against values worked out independently from the closed
// formulas (python3, double precision) with the readout's own inputs: the
// single-precision slider radii (559.18402099609375 at 75, 693.14471435546875
// at 80, 201.70021057128906 at 45, 271.61212158203125 at 55), L the vertex
// columns' difference, lambda = 4 pi.
#include "support/scene_fixture.h"

#include "model/mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

Stability ReadoutOf(const ResonatorInputs& in)
{
    ResonatorModel model = ModelOf(in);
    return StabilityOf(model);
}

struct ModeCase {
    std::string name;
    ResonatorInputs inputs;
    GaussianMode expected;
};

// wavelength, w0, z0, zR, w1, w2, theta, spacing
const ModeCase modeCases[] = {
    // g1 = g2 = 0.27573: the waist in the middle, both mirrors alike.
    {"Symmetric75",
     Settings(75, 75, 0),
     {4.0 * std::numbers::pi, 32.787414118313116, 202.5, 268.7536311414396, 41.05279356909713, 41.05279356909713,
      1.2914468751102786, 0.4110803078287649}},
    // g1 = 1: the waist on the flat mirror, w0^2 = (lambda / pi) sqrt(L (R2 - L)).
    {"FlatAndCurved80",
     Settings(30, 80, 0, true, false),
     {4.0 * std::numbers::pi, 36.965485609122766, 0.0, 341.6117815795656, 36.965485609122766, 57.33278584927504,
      0.8700962221824026, 0.2769602294518268}},
    // g1 = -0.98314, g2 = -0.47269, L = 400: the concentric side, Gouy phase beyond pi / 2.
    {"ConcentricSide",
     Settings(45, 55, -5),
     {4.0 * std::numbers::pi, 18.290873696505546, 157.19954078979615, 83.63901514537962, 38.94075367956378,
      56.159711270184346, 2.3208845192328655, 0.7387604871627352}},
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FundamentalModeOf : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FundamentalModeOf, MatchesTheIndependentValues)
{
    const ModeCase& c = GetParam();
    const std::optional<GaussianMode> mode = FundamentalMode(ReadoutOf(c.inputs));
    ASSERT_TRUE(mode.has_value());
    const GaussianMode& e = c.expected;
    constexpr double Tolerance = 1e-9;
    EXPECT_NEAR(mode->wavelength, e.wavelength, Tolerance);
    EXPECT_NEAR(mode->waistRadius, e.waistRadius, Tolerance);
    EXPECT_NEAR(mode->waistPosition, e.waistPosition, Tolerance);
    EXPECT_NEAR(mode->rayleighLength, e.rayleighLength, Tolerance);
    EXPECT_NEAR(mode->leftBeamRadius, e.leftBeamRadius, Tolerance);
    EXPECT_NEAR(mode->rightBeamRadius, e.rightBeamRadius, Tolerance);
    EXPECT_NEAR(mode->gouyPhase, e.gouyPhase, Tolerance);
    EXPECT_NEAR(mode->modeSpacing, e.modeSpacing, Tolerance);

    // The envelope meets the beam radii on the mirrors and widens by sqrt(2)
    // one Rayleigh length from the waist.
    const double L = ReadoutOf(c.inputs).distance;
    EXPECT_NEAR(BeamRadiusAt(*mode, 0.0), e.leftBeamRadius, 1e-9);
    EXPECT_NEAR(BeamRadiusAt(*mode, L), e.rightBeamRadius, 1e-9);
    EXPECT_NEAR(BeamRadiusAt(*mode, e.waistPosition), e.waistRadius, 1e-9);
    EXPECT_NEAR(BeamRadiusAt(*mode, e.waistPosition + e.rayleighLength), e.waistRadius * std::sqrt(2.0), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Settings, FundamentalModeOf, ::testing::ValuesIn(modeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& p) { return p.param.name; });

// The rounded figures a reader checks against.
TEST(FundamentalMode, CheckValuesAtSliders75)
{
    const GaussianMode mode = *FundamentalMode(ReadoutOf(Settings(75, 75, 0)));
    EXPECT_NEAR(mode.waistRadius, 32.7874, 5e-5);
    EXPECT_NEAR(mode.waistPosition, 202.5, 5e-5);
    EXPECT_NEAR(mode.rayleighLength, 268.754, 5e-4);
    EXPECT_NEAR(mode.leftBeamRadius, 41.0528, 5e-5);
    EXPECT_NEAR(mode.rightBeamRadius, 41.0528, 5e-5);
    EXPECT_NEAR(mode.gouyPhase, 1.29145, 5e-6);
    EXPECT_NEAR(mode.modeSpacing, 0.411080, 5e-7);
    EXPECT_NEAR(FieldWavelength(), 12.566370614359172, 1e-15);
}

TEST(FundamentalMode, NoneWithoutAStableSetting)
{
    const struct {
        const char* name;
        ResonatorInputs inputs;
    } cases[] = {
        {"start state, g1 = g2 = -1.96", Settings(30, 30, 0)},
        {"both flat, g1 g2 = 1", Settings(30, 30, 0, true, true)},
        {"one flat, g1 g2 < 0", Settings(30, 30, 0, false, true)},
        {"shifted, g1 g2 = 3.4", Settings(30, 30, -14)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(FundamentalMode(ReadoutOf(c.inputs)).has_value()) << c.name;

    // Confocal and plane-parallel edges: g1 g2 exactly 0 or 1.
    for (const double g : {0.0, 1.0}) {
        Stability edge;
        edge.distance = 405.0;
        edge.g1 = g;
        edge.g2 = g;
        edge.product = g * g;
        edge.verdict = StabilityVerdict::Marginal;
        EXPECT_FALSE(FundamentalMode(edge).has_value()) << g;
    }
}

} // namespace
