// The field in motion: the fast sines and cosines against the step-by-step
// ones, bit for bit, and the frames drawn from them against frames drawn pixel
// by pixel, on every vector path this processor runs.
#include "support/scene_fixture.h"

#include "model/field.h"
#include "model/field_fast.h"
#include "model/field_motion.h"
#include "model/field_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Setting {
    std::string name;
    ResonatorInputs in;
};

const std::vector<Setting>& MotionSettings()
{
    static const std::vector<Setting> settings{
        {"default", Settings(30, 30, 0)},
        {"sliders 75", Settings(75, 75, 0)},
        {"both flat", Settings(30, 30, 0, true, true)},
        {"radius 75", Settings(0, 0, 0)},
        {"shift 14", Settings(30, 30, 14)},
        {"shift -14, left flat", Settings(30, 30, -14, true, false)},
        // Not the designed size: the table is built row by row.
        {"301 x 100, sliders 20/60", Settings(20, 60, 3, false, false, 301, 100)},
        // Fewer rows than a group of the widest path: only the short groups.
        {"120 x 9, right flat", Settings(10, 90, 3, false, true, 120, 9)},
    };
    return settings;
}

const std::int32_t Phases[] = {0, 1, 90, 179, 180, 271, 359};

// The sums of every written pixel, row by row, as their bits.
std::vector<std::uint64_t> BitsOfRow(const FieldSums& sums, const std::vector<double>& values, const std::int32_t i)
{
    const FieldSums::Row& row = sums.rows.at(static_cast<std::size_t>(i - 1));
    std::vector<std::uint64_t> bits;
    for (std::int32_t x = row.begin; x < row.end; ++x)
        bits.push_back(BitsOf(values.at(row.offset + static_cast<std::size_t>(x - row.begin))));
    return bits;
}

void ExpectSameSums(const FieldSums& got, const FieldSums& want)
{
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(want.rows.size()); ++i) {
        const FieldSums::Row& g = got.rows[static_cast<std::size_t>(i - 1)];
        const FieldSums::Row& w = want.rows[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(g.end - g.begin, w.end - w.begin) << "row " << i;
        if (w.end > w.begin) {
            ASSERT_EQ(g.begin, w.begin) << "row " << i;
        }
        ASSERT_EQ(BitsOfRow(got, got.sine, i), BitsOfRow(want, want.sine, i)) << "sines of row " << i;
        ASSERT_EQ(BitsOfRow(got, got.cosine, i), BitsOfRow(want, want.cosine, i)) << "cosines of row " << i;
    }
}

void ExpectSamePicture(const Picture& got, const Picture& want)
{
    ASSERT_EQ(got.Pixels().size(), want.Pixels().size());
    std::size_t differing = 0;
    for (std::size_t n = 0; n < want.Pixels().size(); ++n) {
        if (got.Pixels()[n] != want.Pixels()[n] && differing++ < 5) {
            const auto w = static_cast<std::size_t>(want.Width());
            ADD_FAILURE() << "pixel (" << n % w << ", " << n / w << "): " << std::hex << got.Pixels()[n]
                          << " instead of " << want.Pixels()[n];
        }
    }
    EXPECT_EQ(differing, 0u);
}

std::vector<std::int32_t> Progress(const std::function<void(const RowProgress&)>& run)
{
    std::vector<std::int32_t> values;
    run([&values](const std::int32_t value) { values.push_back(value); });
    return values;
}

TEST(FieldMotion, FastSumsAndFramesEqualTheStepByStepOnes)
{
    for (const Setting& setting : MotionSettings()) {
        SceneState literal = DrawnScene(setting.in);
        FieldSums literalSums;
        ComputeFieldSumsLiteral(literal.model, literalSums);
        for (const VectorPath path : BuiltPaths()) {
            if (!Supported(path))
                continue;
            SCOPED_TRACE(setting.name + ", " + VectorPathName(path));
            SceneState fast = DrawnScene(setting.in);
            FieldSums sums;
            const std::vector<std::int32_t> progress = Progress(
                [&](const RowProgress& r) { ComputeFieldSumsOn(path, fast.model, sums, r); });
            ExpectSameSums(sums, literalSums);

            // Frame 0 is the still field; its progress values too.
            SceneState still = DrawnScene(setting.in);
            EXPECT_EQ(progress,
                      Progress([&](const RowProgress& r) { ComputeFieldOn(path, still.model, still.picture, r); }));
            for (const std::int32_t degrees : Phases) {
                SCOPED_TRACE("phase " + std::to_string(degrees));
                SceneState want = DrawnScene(setting.in);
                DrawFieldFrameLiteral(want.model, literalSums, degrees, want.picture);
                // Each frame over the one before, as an animation draws them.
                DrawFieldFrameOn(path, fast.model, sums, degrees, fast.picture);
                ExpectSamePicture(fast.picture, want.picture);
                if (degrees == 0)
                    ExpectSamePicture(fast.picture, still.picture);
            }
            if (HasFailure())
                return;
        }
    }
}

// At half a period the light and dark bands change places: the value is
// nearly -S, so each grey level and the one half a period on add up to about
// 254 (255 w and 255 (1 - w) truncated, w rounded to a float).
TEST(FieldMotion, HalfAPeriodOnTheBandsChangePlaces)
{
    SceneState s = DrawnScene();
    FieldSums sums;
    ComputeFieldSums(s.model, sums);
    DrawFieldFrame(s.model, sums, 0, s.picture);
    const Picture first = s.picture;
    DrawFieldFrame(s.model, sums, 180, s.picture);
    std::size_t compared = 0;
    for (std::int32_t i = 1; i < 75; ++i) {
        const FieldSums::Row& row = sums.rows[static_cast<std::size_t>(i - 1)];
        for (std::int32_t x = row.begin; x < row.end; ++x) {
            const Colour a = first.Pixel(x, i);
            const Colour b = s.picture.Pixel(x, i);
            if (a != Grey(a & 0xFF)) { // a cross, drawn over every frame
                ASSERT_EQ(b, a);
                continue;
            }
            ASSERT_EQ(b, Grey(b & 0xFF));
            const std::uint32_t both = (a & 0xFF) + (b & 0xFF);
            ASSERT_TRUE(both >= 253 && both <= 255)
                << "pixel (" << x << ", " << i << "): " << (a & 0xFF) << " and " << (b & 0xFF);
            ++compared;
        }
    }
    EXPECT_GT(compared, 28000u);
}

// cos and sin of (P pi) / 180, pi the double nearest: the known roundings at
// the quarter periods, where the exact values 0 and +-1 are missed by a
// little (pi / 2 in double lies 6.12e-17 below the true one), and the two
// sines that lie within 0.003 of an ulp from half-way between two doubles
// (worked out with 70 decimal digits; glibc rounds both the wrong way).
TEST(FieldMotion, PhaseFactorsAtTheQuarterPeriodsAndTheNearTies)
{
    struct Case {
        std::int32_t degrees;
        double cos;
        double sin;
    };
    const Case cases[] = {
        {0, 1.0, 0.0},
        {90, 6.123233995736766e-17, 1.0},
        {180, -1.0, 1.2246467991473532e-16},
        {270, -1.8369701987210297e-16, -1.0},
        {297, 0x1.d0e2e2b44ddfep-2, -0x1.c83201d3d2c6dp-1},
        {351, 0x1.f9b24942fe45bp-1, -0x1.4060b67a8537dp-3},
    };
    for (const Case& c : cases) {
        const PhaseFactors f = PhaseOf(c.degrees);
        EXPECT_EQ(BitsOf(f.cos), BitsOf(c.cos)) << c.degrees;
        EXPECT_EQ(BitsOf(f.sin), BitsOf(c.sin)) << c.degrees;
    }
    // 30 degrees: sin is 1/2 and cos sqrt(3)/2, within a rounding or two.
    EXPECT_NEAR(PhaseOf(30).sin, 0.5, 2.5e-16);
    EXPECT_NEAR(PhaseOf(30).cos, 0.86602540378443864676, 2.5e-16);
}

// Every phase's factors are the doubles nearest cos and sin of its phi, which
// the C libraries miss now and then (glibc at 297 and 351 degrees). Long
// double (a few of its ulps off at most) decides all but values within a few
// of its ulps of half-way between two doubles; there either neighbour passes.
TEST(FieldMotion, PhaseFactorsAreTheNearestDoubles)
{
    if (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "long double is no wider than double here";
    const auto nearest = [](const long double exact, const double got) {
        const long double slack = std::fabs(exact) * 0x1p-60L;
        return got == static_cast<double>(exact - slack) || got == static_cast<double>(exact + slack);
    };
    for (std::int32_t degrees = 0; degrees < PhaseCount; ++degrees) {
        const long double phi = (static_cast<double>(degrees) * std::numbers::pi) / 180.0;
        const PhaseFactors f = PhaseOf(degrees);
        EXPECT_TRUE(nearest(std::cos(phi), f.cos))
            << degrees << " degrees: cos " << std::hexfloat << f.cos << ", long double " << std::cos(phi);
        EXPECT_TRUE(nearest(std::sin(phi), f.sin))
            << degrees << " degrees: sin " << std::hexfloat << f.sin << ", long double " << std::sin(phi);
    }
}

TEST(FieldMotion, BadInputIsRefusedAndChangesNothing)
{
    SceneState s = DrawnScene(Settings(30, 30, 0, false, false, 120, 40));
    FieldSums sums;
    ComputeFieldSums(s.model, sums);
    const Picture before = s.picture;

    for (const std::int32_t degrees : {-1, 360, 720}) {
        EXPECT_THROW(PhaseOf(degrees), std::invalid_argument);
        EXPECT_THROW(DrawFieldFrame(s.model, sums, degrees, s.picture), std::invalid_argument);
        EXPECT_THROW(DrawFieldFrameLiteral(s.model, sums, degrees, s.picture), std::invalid_argument);
    }
    try {
        DrawFieldFrame(s.model, sums, 360, s.picture);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("0 to 359"), std::string::npos) << e.what();
    }

    // Sums of another picture size, or that do not reach as far as their rows say.
    Picture other(121, 40);
    EXPECT_THROW(DrawFieldFrame(s.model, sums, 0, other), std::invalid_argument);
    FieldSums cut = sums;
    cut.sine.resize(cut.sine.size() / 2);
    EXPECT_THROW(DrawFieldFrame(s.model, cut, 0, s.picture), std::invalid_argument);
    FieldSums wide = sums;
    wide.rows.back().end = wide.width + 1;
    EXPECT_THROW(DrawFieldFrame(s.model, wide, 0, s.picture), std::invalid_argument);
    ExpectSamePicture(s.picture, before);

    // Radii below half the picture height put no mirror column on some rows.
    ResonatorInputs in;
    in.LeftSliderPosition = 0;
    ResonatorModel model = MakeModel(in);
    UpdateRadii(model); // MinRadius still 0: the left radius is 0
    EXPECT_THROW(ComputeFieldSums(model, sums), std::invalid_argument);
}

} // namespace
