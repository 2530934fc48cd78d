// The fast field computation against the step-by-step one: whole pictures and
// progress sequences must agree exactly, on every vector path this processor
// runs, for settings that reach the corners of the geometry.
#include "support/scene_fixture.h"

#include "model/field.h"
#include "model/field_colour.h"
#include "model/field_fast.h"
#include "model/field_reference.h"
#include "model/field_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Setting {
    std::string name;
    ResonatorInputs in;
};

const std::vector<Setting>& CompareSettings()
{
    static const std::vector<Setting> settings{
        {"default", Settings(30, 30, 0)},
        {"radii 0", Settings(0, 0, 0)},
        {"radii 100", Settings(100, 100, 0)},
        {"left flat", Settings(30, 30, 0, true, false)},
        {"right flat", Settings(30, 30, 0, false, true)},
        {"both flat", Settings(30, 30, 0, true, true)},
        {"both flat, shift 14", Settings(30, 30, 14, true, true)},
        {"shift -14", Settings(30, 30, -14)},
        {"shift -6, right 67", Settings(30, 67, -6)},
        {"shift 14", Settings(30, 30, 14)},
        {"mixed 66/30, shift -14", Settings(66, 30, -14)},
        {"mixed 30/54, shift -4", Settings(30, 54, -4)},
        {"radii 75", Settings(75, 75, 0)},
        {"300 x 101", Settings(30, 30, 0, false, false, 300, 101)},
        {"160 x 47, radii 0", Settings(0, 0, 5, false, false, 160, 47)},
        {"64 x 4", Settings(50, 20, -14, false, false, 64, 4)},
        {"120 x 9, left flat", Settings(10, 90, 3, true, false, 120, 9)},
        // Blocks with a whole-number mirror column inside them at one mirror
        // row that start exactly on one at another.
        {"125 x 58, radii 5/0, shift -11", Settings(5, 0, -11, false, false, 125, 58)},
        // More row gaps than gaps: the table rows that take every gap themselves.
        {"48 x 40, both flat", Settings(30, 30, 0, true, true, 48, 40)},
        {"64 x 1000", Settings(30, 30, 0, false, false, 64, 1000)},
    };
    return settings;
}

const Setting& SettingNamed(const std::string& name)
{
    for (const Setting& setting : CompareSettings()) {
        if (setting.name == name)
            return setting;
    }
    throw std::invalid_argument("no setting " + name);
}

struct FieldRun {
    Picture picture{0, 0};
    std::vector<std::int32_t> progress;
};

template <typename Compute> FieldRun RunField(const ResonatorInputs& in, Compute compute)
{
    SceneState s = DrawnScene(in);
    FieldRun run;
    compute(s.model, s.picture, [&run](const std::int32_t value) { run.progress.push_back(value); });
    run.picture = s.picture;
    return run;
}

// Runs every vector path this processor offers and compares each with the
// step-by-step run: progress values and every pixel.
void CompareAllPaths(const Setting& setting)
{
    const FieldRun expected = RunField(setting.in, ComputeFieldLiteral);
    for (const VectorPath path : BuiltPaths()) {
        if (!Supported(path))
            continue;
        SCOPED_TRACE(setting.name + ", " + std::string(VectorPathName(path)));
        const FieldRun fast = RunField(setting.in, [path](ResonatorModel& m, Picture& p, const RowProgress& r) {
            ComputeFieldOn(path, m, p, r);
        });
        EXPECT_EQ(fast.progress, expected.progress);
        const std::vector<Colour>& want = expected.picture.Pixels();
        const std::vector<Colour>& got = fast.picture.Pixels();
        ASSERT_EQ(got.size(), want.size());
        std::size_t differing = 0;
        for (std::size_t n = 0; n < want.size(); ++n) {
            if (got[n] != want[n] && differing++ < 5) {
                const auto w = static_cast<std::size_t>(setting.in.PictureWidth);
                ADD_FAILURE() << "pixel (" << n % w << ", " << n / w << "): " << std::hex << got[n] << " instead of "
                              << want[n];
            }
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(FieldCompare, EveryPathGivesTheLiteralPicture)
{
    for (const Setting& setting : CompareSettings())
        CompareAllPaths(setting);
}

// Every slider position once, on a picture small enough for the step-by-step
// run to be quick, with the shift and the flat mirrors cycling alongside.
TEST(FieldCompare, EverySliderPositionOnASmallPicture)
{
    constexpr int Shifts = ShiftSlider.max - ShiftSlider.min + 1;
    for (int position = RadiusSlider.min; position <= RadiusSlider.max; ++position) {
        const int other = RadiusSlider.max - position;
        const int shift = ShiftSlider.min + position % Shifts;
        const bool leftFlat = position % 7 == 3;
        const bool rightFlat = position % 11 == 5;
        CompareAllPaths(
            {"sliders " + std::to_string(position) + "/" + std::to_string(other) + ", shift " + std::to_string(shift),
             Settings(position, other, shift, leftFlat, rightFlat, 96, 33)});
        if (HasFailure())
            return;
    }
}

// The sums themselves, before they become grey levels, equal bit for bit the
// sums taken term by term in the defined order: a rounding difference that no
// grey level shows here could show at another setting.
TEST(FieldCompare, KernelSumsEqualTheTermByTermSums)
{
    // One plan and one scratch per path serve the settings in turn, as a
    // caller may keep them from run to run: nothing of a setting may linger.
    FieldPlan plans[3];
    KernelScratch scratches[3];
    for (const char* name : {"default", "left flat", "right flat", "radii 0", "both flat", "300 x 101"}) {
        const Setting& setting = SettingNamed(name);
        SceneState s = DrawnScene(setting.in);
        const std::int32_t h = setting.in.PictureHeight;
        std::vector<float> left;
        std::vector<float> right;
        for (std::int32_t j = 0; j < h; ++j) {
            left.push_back(LeftMirrorX(s.model, j));
            right.push_back(RightMirrorX(s.model, j));
        }
        // The sum of pixel (x, i), term by term.
        auto termByTerm = [&](const std::int32_t x, const std::int32_t i) {
            double sum = 0.0;
            for (std::int32_t j = 1; j < h; ++j) {
                const auto at = static_cast<std::size_t>(j);
                const std::int32_t leftGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(x) - static_cast<double>(left[at])));
                const std::int32_t rightGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(right[at]) - static_cast<double>(x)));
                sum = (sum + SineTable::Term(leftGap, std::abs(i - j))) + SineTable::Term(rightGap, std::abs(i - j));
            }
            return BitsOf(sum);
        };
        std::vector<std::vector<std::uint64_t>> expected; // by row i - 1, then column from the span's start
        for (std::int32_t i = 1; i < h / 2; ++i) {
            expected.emplace_back();
            const auto begin = static_cast<std::int32_t>(static_cast<double>(left[static_cast<std::size_t>(i)]) + 1.0);
            for (std::int32_t x = begin;
                 static_cast<double>(x) < static_cast<double>(right[static_cast<std::size_t>(i)]) - 1.0; ++x)
                expected.back().push_back(termByTerm(x, i));
        }

        for (const VectorPath path : BuiltPaths()) {
            if (!Supported(path))
                continue;
            SCOPED_TRACE(setting.name + ", " + std::string(VectorPathName(path)));
            FieldPlan& plan = plans[static_cast<int>(path)];
            KernelScratch& scratch = scratches[static_cast<int>(path)];
            PlanField(s.model, path, plan);
            SineTable table;
            table.Build(h - 1, plan.kMin, plan.kMax);
            const KernelInput input = KernelInputOf(plan, table);
            std::vector<double> sums(static_cast<std::size_t>(GroupRows(path) * plan.pitch));
            std::size_t compared = 0;
            for (const RowGroup& g : plan.groups) {
                SumGroup(path, input, g, sums.data(), plan.pitch, scratch);
                for (std::int32_t i = g.firstRow; i < g.firstRow + g.rows; ++i) {
                    const Span& span = plan.spans[static_cast<std::size_t>(i - 1)];
                    const std::vector<std::uint64_t>& want = expected[static_cast<std::size_t>(i - 1)];
                    ASSERT_EQ(static_cast<std::size_t>(span.end - span.begin), want.size()) << "row " << i;
                    for (std::int32_t x = span.begin; x < span.end; ++x) {
                        const double got
                            = sums[static_cast<std::size_t>((i - g.firstRow) * plan.pitch + (x - g.begin))];
                        ASSERT_EQ(BitsOf(got), want[static_cast<std::size_t>(x - span.begin)])
                            << "pixel (" << x << ", " << i << ")";
                        ++compared;
                    }
                }
            }
            EXPECT_GT(compared, 0u);
        }
    }
}

// The grey levels of a row of sums, several at a time, against the level of
// each sum on its own, for sums at every level's edge: there a different
// rounding of the quotient, of w to a float or of the scaled level shows.
TEST(FieldCompare, GreyLevelsOfARowEqualThoseOfEachSum)
{
    const std::int32_t h = 150;
    std::vector<double> sums;
    for (std::int32_t level = 0; level <= 256; ++level) {
        // w = level / 255 is where the truncated level steps; sum = (2w - 1) * 2h.
        const double edge = (2.0 * level / 255.0 - 1.0) * (2.0 * h);
        double below = edge;
        double above = edge;
        for (int step = 0; step < 4; ++step) {
            sums.push_back(below);
            sums.push_back(above);
            below = std::nextafter(below, -1e300);
            above = std::nextafter(above, 1e300);
        }
    }
    // Sums whose w lies halfway between the last float of one level and the
    // first of the next: there the last bit of the quotient decides the level.
    for (std::int32_t level = 1; level <= 255; ++level) {
        auto first = static_cast<float>(level / 255.0);
        while (static_cast<std::int32_t>(255.0 * static_cast<double>(std::nextafter(first, 0.0f))) >= level)
            first = std::nextafter(first, 0.0f);
        while (static_cast<std::int32_t>(255.0 * static_cast<double>(first)) < level)
            first = std::nextafter(first, 2.0f);
        const double halfway = (static_cast<double>(std::nextafter(first, 0.0f)) + static_cast<double>(first)) / 2.0;
        double sum = std::nextafter(std::nextafter((2.0 * halfway - 1.0) * (2.0 * h), -1e300), -1e300);
        for (int step = 0; step < 5; ++step) {
            sums.push_back(sum);
            sum = std::nextafter(sum, 1e300);
        }
    }
    for (const double extreme : {-2.0 * (h - 1), 2.0 * (h - 1), 0.0, -0.0})
        sums.push_back(extreme);
    const auto count = static_cast<std::int32_t>(sums.size());

    for (const VectorPath path : BuiltPaths()) {
        if (!Supported(path))
            continue;
        SCOPED_TRACE(VectorPathName(path));
        // From each of the first nine sums on, so that every sum meets every lane and the scalar tail.
        for (std::int32_t start = 0; start < 9; ++start) {
            std::vector<Colour> colours(sums.size() - static_cast<std::size_t>(start));
            FieldColours(path, sums.data() + start, count - start, h, colours.data());
            for (std::int32_t n = 0; n < count - start; ++n)
                ASSERT_EQ(colours[static_cast<std::size_t>(n)],
                          FieldColour(sums[static_cast<std::size_t>(start + n)], h))
                    << "sum " << sums[static_cast<std::size_t>(start + n)];
        }
    }
}

// Radii below half the picture height (MinRadius never set) put no mirror
// column on some rows: the run is refused instead of reading past its tables.
TEST(FieldCompare, MirrorsWithoutColumnsAreRefused)
{
    ResonatorInputs in;
    in.LeftSliderPosition = 0;
    ResonatorModel model = MakeModel(in);
    UpdateRadii(model); // MinRadius still 0: the left radius is 0
    Picture picture(in.PictureWidth, in.PictureHeight);
    EXPECT_THROW(ComputeField(model, picture, {}), std::invalid_argument);
}

} // namespace
