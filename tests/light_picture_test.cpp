// The light between the mirrors against a direct sum of Huygens' integral
// over 6,000 points of each mirror, the Gaussian waist and the standing
// wave's fringes; and the picture drawn from it.
#include "support/scene_fixture.h"

#include "model/mode.h"
#include "picture/light_picture.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t DirectPoints = 6000;

// One mirror's leaving wave U(s) at the midpoints of DirectPoints equal steps.
std::vector<Complex> LeavingWave(const ResonatorLight& light, const MirrorLight& moment, const bool left)
{
    const StripResonator& r = light.resonator;
    const double a = r.halfAperture;
    const std::optional<double> radius = left ? r.leftRadius : r.rightRadius;
    std::vector<Complex> wave(DirectPoints);
    for (std::int32_t m = 0; m < DirectPoints; ++m) {
        const double s = -a + (m + 0.5) * (2.0 * a / DirectPoints);
        const Complex u = left ? LeftFieldAt(r, light.rule, moment, s) : RightFieldAt(r, light.rule, moment, s);
        wave[static_cast<std::size_t>(m)] = u
                                          * (radius ? std::polar(1.0, r.wavenumber * s * s / (2.0 * *radius)) : 1.0);
    }
    return wave;
}

// sqrt(i k / (2 pi z)) sum U(s) exp(-i k (x - s)^2 / (2 z)) ds.
Complex DirectSum(const StripResonator& r, const std::vector<Complex>& wave, const double z, const double x)
{
    const double a = r.halfAperture;
    const double ds = 2.0 * a / DirectPoints;
    Complex sum = 0.0;
    for (std::int32_t m = 0; m < DirectPoints; ++m) {
        const double s = -a + (m + 0.5) * ds;
        sum += wave[static_cast<std::size_t>(m)] * std::polar(1.0, -r.wavenumber * (x - s) * (x - s) / (2.0 * z));
    }
    return std::sqrt(Complex(0.0, r.wavenumber / (2.0 * std::numbers::pi * z))) * sum * ds;
}

struct LightState {
    SceneState scene;
    ResonatorLight light;
    MirrorLight moment;
    LightImage image;
};

LightState StateOf(const ResonatorInputs& in, const RoundTrips trips)
{
    LightState state{SceneState(in), LightOf(in), {}, {}};
    state.moment = trips ? state.light.flash.light[static_cast<std::size_t>(*trips)] : state.light.modes[0].light;
    state.image = LightImageOf(state.scene.model, state.light, state.moment);
    return state;
}

struct DirectCase {
    std::string name;
    ResonatorInputs inputs;
    RoundTrips trips;
};

void PrintTo(const DirectCase& c, std::ostream* os)
{
    *os << c.name;
}

class LightAgainstDirectSum : public ::testing::TestWithParam<DirectCase> {};

// At columns from 20 pixels off the left vertex plane to 20 off the right
// one, every drawn pixel's I / I_ref.
TEST_P(LightAgainstDirectSum, AgreesWithinHalfAPercentOfTheBrightest)
{
    const DirectCase& c = GetParam();
    const LightState state = StateOf(c.inputs, c.trips);
    const StripResonator& r = state.light.resonator;
    const double L = r.distance;
    const std::vector<Complex> fromLeft = LeavingWave(state.light, state.moment, true);
    const std::vector<Complex> fromRight = LeavingWave(state.light, state.moment, false);
    const double reference = state.image.brightest;
    ASSERT_GT(reference, 0.0);
    const std::int32_t height = c.inputs.PictureHeight;
    const std::int32_t axis = height / 2;
    const auto farthest = static_cast<std::int32_t>(10.0 + L - LightMarginColumns);
    for (const std::int32_t column : {30, 31, 117, 212, 330, farthest}) {
        const double z = column - 10;
        std::int32_t drawn = 0;
        for (std::int32_t row = 1; row < height - 1; ++row) {
            const Span& span = state.image.spans[static_cast<std::size_t>(row)];
            if (column < span.begin || column >= span.end)
                continue;
            ++drawn;
            const double x = axis - row;
            const Complex e = DirectSum(r, fromLeft, z, x) * std::polar(1.0, -r.wavenumber * z)
                            + DirectSum(r, fromRight, L - z, x) * std::polar(1.0, -r.wavenumber * (2.0 * L - z));
            EXPECT_NEAR(state.image.columns.At(column, row) / reference, std::norm(e) / reference, 0.005)
                << "column " << column << ", row " << row;
        }
        EXPECT_GT(drawn, 100) << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, LightAgainstDirectSum,
                         ::testing::Values(DirectCase{"Mode75", Settings(75, 75, 0), std::nullopt},
                                           DirectCase{"PlanParallelFlash0", Settings(30, 30, 0, true, true), 0},
                                           DirectCase{"PlanParallelFlash5", Settings(30, 30, 0, true, true), 5},
                                           DirectCase{"UnstableFlash1", Settings(30, 30, 0), 1},
                                           DirectCase{"AsymmetricMode", Settings(60, 64, -9), std::nullopt},
                                           DirectCase{"CurvedAndFlatFlash3", Settings(0, 61, 0, false, true), 3}),
                         [](const ::testing::TestParamInfo<DirectCase>& param) { return param.param.name; });

// Around the waist at z = 202.5 one fringe of columns holds the mode's
// width there: the Gaussian waist, 32.79 px.
TEST(LightOfTheMode, HasTheGaussianWaistAtTheWaist)
{
    const LightState state = StateOf(Settings(75, 75, 0), std::nullopt);
    const std::int32_t axis = DesignedPictureHeight / 2;
    double moment = 0.0;
    double sum = 0.0;
    for (std::int32_t column = 209; column <= 215; ++column)
        for (std::int32_t row = 1; row < DesignedPictureHeight - 1; ++row) {
            const double x = axis - row;
            const double I = state.image.columns.At(column, row);
            moment += x * x * I;
            sum += I;
        }
    EXPECT_NEAR(2.0 * std::sqrt(moment / sum), 32.79, 0.5);
}

// The two waves stand: along the axis the bright fringes repeat every half
// wavelength, 2 pi pixels, and a little more, as the Gouy phase turns the
// waves against each other (by 1 / zR per pixel at the waist, 0.4 %).
TEST(LightOfTheMode, StandsInFringesHalfAWavelengthApart)
{
    const LightState state = StateOf(Settings(75, 75, 0), std::nullopt);
    const std::int32_t row = DesignedPictureHeight / 2;
    std::vector<double> peaks;
    for (std::int32_t c = 31; c < 395; ++c) {
        const double before = state.image.columns.At(c - 1, row);
        const double here = state.image.columns.At(c, row);
        const double after = state.image.columns.At(c + 1, row);
        if (here > before && here >= after) // the vertex of the parabola through the three
            peaks.push_back(c + 0.5 * (before - after) / (before - 2.0 * here + after));
    }
    ASSERT_GT(peaks.size(), 50u);
    const double period = (peaks.back() - peaks.front()) / static_cast<double>(peaks.size() - 1);
    EXPECT_NEAR(period, 2.0 * std::numbers::pi, 0.03);
}

// Every drawn pixel is the grey of its intensity; the frame, the mirrors and
// the crosses stay as after a field.
TEST(LightPicture, IsGreyWhereTheFieldDrawsWithTheSceneAroundIt)
{
    // Both centres of curvature inside the picture.
    const ResonatorInputs in = Settings(45, 55, -5);
    const LightState state = StateOf(in, std::nullopt);
    const Picture picture = LightPicture(in, std::nullopt);
    SceneState scene = DrawnScene(in);
    const std::int32_t height = in.PictureHeight;
    std::int32_t white = 0;
    for (std::int32_t row = 0; row < height; ++row) {
        const Span& span = state.image.spans[static_cast<std::size_t>(row)];
        EXPECT_EQ(span.end > span.begin, row >= 1 && row <= height - 2) << row;
        for (std::int32_t c = 0; c < in.PictureWidth; ++c) {
            const Colour got = picture.Pixel(c, row);
            const bool drawn = c >= span.begin && c < span.end;
            if (!drawn) {
                EXPECT_EQ(got, scene.picture.Pixel(c, row)) << c << "," << row;
                continue;
            }
            // The crosses stand over the light.
            const bool cross = (row == height / 2 && std::abs(c - LeftCentreX(scene.model)) <= 5)
                            || (row == height / 2 && std::abs(c - RightCentreX(scene.model)) <= 5)
                            || (c == LeftCentreX(scene.model) && std::abs(row - height / 2) <= 5)
                            || (c == RightCentreX(scene.model) && std::abs(row - height / 2) <= 5);
            if (cross)
                continue;
            const double I = state.image.columns.At(c, row);
            const auto level = static_cast<std::uint32_t>(254.0 * std::min(1.0, I / state.image.brightest));
            ASSERT_EQ(got, Grey(level)) << c << "," << row;
            white += level == 254 ? 1 : 0;
        }
    }
    EXPECT_EQ(picture.Pixel(LeftCentreX(scene.model), height / 2), Red);
    EXPECT_EQ(picture.Pixel(RightCentreX(scene.model), height / 2), Green);
    EXPECT_GE(white, 1); // the brightest pixel itself
}

// The flash is drawn on the scale of round trip 0, so it darkens as it leaks
// away over the edges of flat mirrors.
TEST(LightPicture, DarkensTheFlashAsItLeaks)
{
    const ResonatorInputs in = Settings(30, 30, 0, true, true);
    const auto meanGrey = [&in](const RoundTrips trips) {
        const Picture picture = LightPicture(in, trips);
        double sum = 0.0;
        for (std::int32_t row = 20; row < 130; ++row)
            for (std::int32_t c = 100; c < 300; ++c)
                sum += RedOf(picture.Pixel(c, row));
        return sum / (110.0 * 200.0);
    };
    const double start = meanGrey(0);
    const double five = meanGrey(5);
    const double twenty = meanGrey(20);
    EXPECT_GT(start, 60.0);
    EXPECT_LT(five, 0.8 * start);
    EXPECT_LT(twenty, 0.2 * start);
    EXPECT_THROW(LightPicture(in, 41), std::invalid_argument);
    EXPECT_THROW(LightPicture(in, -1), std::invalid_argument);
}

} // namespace
