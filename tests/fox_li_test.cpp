// The strip mirrors' light against values worked out independently: a
// 600-node reference of the same integral at the designed size, the Gaussian
// mode's closed formulas where a mode fits the mirrors, and Chebfun's
// eigenvalues of the Fox-Li operator.
#include "support/scene_fixture.h"

#include "model/fox_li.h"
#include "model/mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

// A power as the reference gives it, to as many significant digits.
struct Power {
    double value;
    int digits;
};

struct LightCase {
    std::string name;
    ResonatorInputs inputs;
    double loss;
    double phase;
    double leftWidth;
    double rightWidth;
    Power after[4]; // P1, P5, P20, P40
};

constexpr int RoundTripsChecked[4] = {1, 5, 20, 40};

const LightCase lightCases[] = {
    {"Curved75",
     Settings(75, 75, 0),
     0.001380,
     1.29150,
     41.039,
     41.039,
     {{0.9210770, 7}, {0.8154081, 7}, {0.6812749, 7}, {0.6417174, 7}}},
    {"PlanParallel",
     Settings(30, 30, 0, true, true),
     0.132611,
     0.25488,
     64.157,
     64.157,
     {{0.8040239, 7}, {0.4689965, 7}, {0.05514762, 7}, {0.003204803, 7}}},
    {"ClippedAt46",
     Settings(46, 46, 0),
     0.088491,
     2.77820,
     60.126,
     60.126,
     {{0.8269722, 7}, {0.5733025, 7}, {0.1416243, 7}, {0.02220048, 7}}},
    {"Unstable30",
     Settings(30, 30, 0),
     0.963691,
     3.51257,
     91.728,
     91.728,
     {{0.1168672, 7}, {1.980e-7, 4}, {5.09e-29, 3}, {8.08e-58, 3}}},
    {"Asymmetric60And64Shifted",
     Settings(60, 64, -9),
     0.006398,
     1.71124,
     32.010,
     50.685,
     {{0.9269425, 7}, {0.7003646, 7}, {0.4801375, 7}, {0.4037237, 7}}},
};

// The quoted figures are rounded to their last digit; 10^-6 relative where
// they have seven digits.
double PowerTolerance(const Power& p)
{
    const double lastDigit = std::pow(10.0, std::floor(std::log10(p.value)) - (p.digits - 1));
    return std::max(1e-6 * p.value, 0.5 * lastDigit);
}

struct RuledCase {
    LightCase light;
    int nodeFactor; // 1: the rule's node count; 2: twice as many
};

void PrintTo(const RuledCase& c, std::ostream* os)
{
    *os << c.light.name << " x" << c.nodeFactor;
}

class LightAtDesignedSize : public ::testing::TestWithParam<RuledCase> {};

TEST_P(LightAtDesignedSize, MatchesTheReference)
{
    const LightCase& c = GetParam().light;
    const StripResonator r = StripResonatorOf(c.inputs);
    const HalfRule rule = GaussLegendreHalf(GetParam().nodeFactor * LightNodeCount(r), r.halfAperture);
    const std::vector<LightMode> modes = LightModesOf(r, rule);
    ASSERT_EQ(modes.size(), 3u);
    const LightMode& m = modes[0];
    // The reference rounds to its last digit; the figures below are that.
    EXPECT_NEAR(m.loss, c.loss, 1e-6);
    EXPECT_NEAR(m.phase, c.phase, 1e-5);
    EXPECT_NEAR(m.leftWidth, c.leftWidth, 0.001);
    EXPECT_NEAR(m.rightWidth, c.rightWidth, 0.001);
    EXPECT_EQ(m.parity, Parity::Even);
    EXPECT_GE(modes[1].loss, m.loss);
    EXPECT_GE(modes[2].loss, modes[1].loss);

    const Flash flash = FlashOf(r, rule);
    ASSERT_EQ(flash.power.size(), static_cast<std::size_t>(MaxRoundTrips + 1));
    EXPECT_NEAR(flash.power[0], 1.0, 1e-12);
    for (int i = 0; i < 4; ++i) {
        const Power& p = c.after[i];
        EXPECT_NEAR(flash.power[static_cast<std::size_t>(RoundTripsChecked[i])], p.value, PowerTolerance(p))
            << "after " << RoundTripsChecked[i] << " round trips";
    }
    // Diffraction only takes light away.
    for (std::size_t n = 1; n < flash.power.size(); ++n)
        EXPECT_LT(flash.power[n], flash.power[n - 1]) << "round trip " << n;
}

std::vector<RuledCase> RuledCases()
{
    std::vector<RuledCase> cases;
    for (const LightCase& c : lightCases)
        for (const int factor : {1, 2})
            cases.push_back({c, factor});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, LightAtDesignedSize, ::testing::ValuesIn(RuledCases()),
                         [](const ::testing::TestParamInfo<RuledCase>& param) {
                             return param.param.light.name + "Nodes" + std::to_string(param.param.nodeFactor);
                         });

// Where the mirrors barely clip the Gaussian mode, the strip's mode has the
// readout's one-way Gouy phase as its round-trip phase and the Gaussian
// beam radius as its width.
TEST(LightMode, TiesToTheGaussianModeWhereItFits)
{
    for (const ResonatorInputs& in : {Settings(75, 75, 0), Settings(60, 60, 0)}) {
        ResonatorModel model = MakeModel(in);
        SetMinRadius(model);
        const Stability s = StabilityOf(model);
        const std::optional<GaussianMode> gaussian = FundamentalMode(s);
        ASSERT_TRUE(gaussian);
        const ResonatorLight light = LightOf(StripResonatorOf(s, in.PictureHeight));
        const LightMode& m = light.modes[0];
        EXPECT_NEAR(m.phase, gaussian->gouyPhase, 1e-3) << in.LeftSliderPosition;
        EXPECT_NEAR(m.leftWidth, gaussian->leftBeamRadius, 0.05) << in.LeftSliderPosition;
        EXPECT_NEAR(m.rightWidth, gaussian->rightBeamRadius, 0.05) << in.LeftSliderPosition;
        // The next mode up is the odd one, TEM 1.
        EXPECT_EQ(light.modes[1].parity, Parity::Odd);
    }
}

// The field between the nodes is the transit of the other mirror's field: at
// the nodes it gives back the mode itself, and the right field is even like
// the left one.
TEST(LightMode, IsItsOwnTransitBetweenTheNodes)
{
    const ResonatorLight light = LightOf(Settings(60, 64, -9));
    const LightMode& m = light.modes[0];
    for (std::size_t j = 0; j < light.rule.nodes.size(); j += 5) {
        const double x = light.rule.nodes[j];
        const Complex u = LeftFieldAt(light.resonator, light.rule, m.light, x);
        EXPECT_NEAR(std::abs(u - m.light.left.values[j]), 0.0, 1e-10) << x;
        EXPECT_NEAR(std::abs(LeftFieldAt(light.resonator, light.rule, m.light, -x) - u), 0.0, 1e-12) << x;
        const Complex v = RightFieldAt(light.resonator, light.rule, m.light, x);
        EXPECT_NEAR(std::abs(v - m.light.right.values[j]), 0.0, 1e-10) << x;
    }
    // The flash starts uniform, between the nodes too.
    EXPECT_EQ(LeftFieldAt(light.resonator, light.rule, light.flash.light[0], 3.3), Complex(1.0, 0.0));
}

// Chebfun's test of the Fox-Li operator: one transit between flat strips
// with a = 1 and k / (2 L) = 64 pi, whose kernel is sqrt(i F / pi) exp(-i F
// (x - y)^2), F = 64 pi.
TEST(Transit, ReproducesChebfunsEigenvalues)
{
    StripResonator r;
    r.halfAperture = 1.0;
    r.wavenumber = 1.0;
    r.distance = 1.0 / (128.0 * std::numbers::pi);
    const std::int32_t nodes = LightNodeCount(r);
    EXPECT_GE(nodes, 150); // several hundred in all
    const std::vector<Complex> values = TransitEigenvalues(r, 1.0, 1.0, nodes, 2);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0].real(), 0.999875850642719, 1e-9);
    EXPECT_NEAR(values[0].imag(), 0.002939727332351, 1e-9);
    EXPECT_NEAR(values[1].real(), 0.999462827025035, 1e-9);
    EXPECT_NEAR(values[1].imag(), 0.011770704208759, 1e-9);
}

// The rule itself: Gauss-Legendre with n nodes integrates x^(2n-1) exactly,
// the half rule folds even powers onto the positive nodes.
TEST(GaussLegendre, IntegratesPolynomialsExactly)
{
    for (const std::int32_t count : {1, 5, 20}) {
        const HalfRule rule = GaussLegendreHalf(count, 3.0);
        for (int power = 0; power <= 4 * count - 2; power += 2) {
            double sum = 0.0;
            for (std::size_t j = 0; j < rule.nodes.size(); ++j)
                sum += 2.0 * rule.weights[j] * std::pow(rule.nodes[j], power);
            const double exact = 2.0 * std::pow(3.0, power + 1) / (power + 1);
            EXPECT_NEAR(sum, exact, 1e-12 * exact) << count << " nodes, x^" << power;
        }
    }
    EXPECT_THROW(GaussLegendreHalf(0, 1.0), std::invalid_argument);
}

} // namespace
