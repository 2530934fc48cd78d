/*
 * Pins down what ComputeFieldLiteral paints between the two mirrors of a drawn scene: grey levels,
 * row spans, mirrored rows, progress values and the pixels it must leave alone. RunField draws the
 * scene, keeps a copy and then runs the field over the original, so the checks can set each pixel
 * after the run against what stood there before. WrittenSpan reduces that pair of pictures to the
 * first and last column of a row. The DefaultField tests share one run at the default inputs,
 * while the FieldSpans tests make their own run for each setting.
 */
#include "support/scene_fixture.h"

#include "model/field.h"
#include "model/field_reference.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

bool IsGrey(const Colour c)
{
    // Level 255 is White, the background that shows where nothing was written, so the limit of 254
    // keeps it out. Black passes as level 0, which is why WrittenSpan excludes it separately.
    return c == Grey(c & 0xFF) && (c & 0xFF) <= 254;
}

struct FieldRun {
    SceneState scene;
    // The scene as drawn, without the field. Only pixels that were White here count as written,
    // which keeps mirrors, frame and crosses out of the spans.
    Picture before{0, 0};
    std::vector<std::int32_t> progress;
};

FieldRun RunField(const ResonatorInputs& in)
{
    FieldRun run{DrawnScene(in), Picture(0, 0), {}};
    // The copy has to be taken before ComputeFieldLiteral, which paints into the scene's own
    // picture.
    run.before = run.scene.picture;
    ComputeFieldLiteral(run.scene.model, run.scene.picture,
                        [&run](const std::int32_t value) { run.progress.push_back(value); });
    return run;
}

// The columns of row y that the field wrote (pixels that changed or are grey
// between the mirrors): first and last.
std::pair<int, int> WrittenSpan(const FieldRun& run, const int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < run.scene.picture.Width(); ++x) {
        const Colour c = run.scene.picture.Pixel(x, y);
        // A cross inside the row fails this test but does not split the span, since only the
        // outermost matches are kept. A row without a match gives {-1, -1}.
        if (IsGrey(c) && c != Black && run.before.Pixel(x, y) == White) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// The run is made once for the suite and handed out as const, so one test cannot disturb another.
// A test that needs to change it takes a copy first.
class DefaultField : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new FieldRun(RunField({})); }
    static void TearDownTestSuite() { delete run_; }
    static const FieldRun& Run() { return *run_; }
    static const Picture& P() { return run_->scene.picture; }

private:
    static FieldRun* run_;
};
FieldRun* DefaultField::run_ = nullptr;

TEST_F(DefaultField, NamedGreyLevels)
{
    // Both halves are sampled: row i is repeated on row 149 - i, so (32, 1) pairs with (32, 148)
    // and (11, 74) with (11, 75).
    const struct {
        int x, y;
        std::uint32_t level;
    } pixels[] = {
        {32, 1, 148},   {32, 148, 148}, {392, 1, 142}, {11, 74, 128}, {11, 75, 128},
        {413, 74, 117}, {200, 74, 95},  {200, 75, 95}, {206, 55, 69}, {199, 55, 184},
    };
    for (const auto& px : pixels)
        EXPECT_EQ(P().Pixel(px.x, px.y), Grey(px.level)) << "(" << px.x << ", " << px.y << ")";
    EXPECT_EQ(P().Pixel(32, 1), 0x949494u);
}

TEST_F(DefaultField, LevelRangeAndCount)
{
    std::set<Colour> levels;
    for (int y = 1; y <= 74; ++y) {
        for (int x = 1; x < 444; ++x) {
            const Colour c = P().Pixel(x, y);
            if (Run().before.Pixel(x, y) == White && c != White && c != Red && c != Green) {
                ASSERT_TRUE(IsGrey(c)) << x << ", " << y;
                levels.insert(c);
            }
        }
    }
    // The crosses cover some field pixels, so the computed values are counted
    // from the row spans.
    std::size_t spanValues = 0;
    for (int y = 1; y <= 74; ++y) {
        const auto [first, last] = WrittenSpan(Run(), y);
        spanValues += static_cast<std::size_t>(last - first + 1);
    }
    EXPECT_EQ(spanValues, 28836u);
    // There are 116 levels from 69 to 184 and 115 occur, so exactly one in between is not hit.
    // Grey repeats the level in all three bytes, so the set's numeric order is also the order of
    // the levels.
    EXPECT_EQ(levels.size(), 115u);
    EXPECT_EQ(*levels.begin(), Grey(69));
    EXPECT_EQ(*levels.rbegin(), Grey(184));
}

TEST_F(DefaultField, RowSpansAndMirroredRows)
{
    // On row 1 the mirrors stand at 31.70 and 393.30, which leaves columns 32 to 392 for the
    // field. On row 74 they stand at 10.004 and 414.996, which leaves 11 to 413.
    const struct {
        int row, first, last;
    } spans[] = {{1, 32, 392}, {2, 32, 392}, {3, 31, 393}, {74, 11, 413}};
    for (const auto& s : spans) {
        EXPECT_EQ(WrittenSpan(Run(), s.row), std::make_pair(s.first, s.last)) << "row " << s.row;
        EXPECT_EQ(WrittenSpan(Run(), 149 - s.row), std::make_pair(s.first, s.last)) << "row " << 149 - s.row;
    }
    // Row i is written again to row 149 - i, wherever neither pixel is a cross or a mirror.
    auto untouchedByScene = [](const int x, const int y) {
        const Colour c = P().Pixel(x, y);
        return c != Red && c != Green && Run().before.Pixel(x, y) == White;
    };
    for (int i = 1; i <= 74; ++i) {
        for (int x = 0; x < 445; ++x) {
            if (untouchedByScene(x, i) && untouchedByScene(x, 149 - i)) {
                ASSERT_EQ(P().Pixel(x, i), P().Pixel(x, 149 - i)) << x << ", " << i;
            }
        }
    }

    // The frame is never written.
    for (int x = 0; x < 445; ++x) {
        ASSERT_EQ(P().Pixel(x, 0), Black);
        ASSERT_EQ(P().Pixel(x, 149), Black);
    }
    for (int y = 0; y < 150; ++y) {
        if (y >= 70 && y < 80)
            continue; // a cross could reach the frame only at other settings
        ASSERT_EQ(P().Pixel(0, y), Black);
        ASSERT_EQ(P().Pixel(444, y), Black);
    }
}

TEST_F(DefaultField, LowerRowsKeepGapsBesideTheMirrors)
{
    // Row 147 repeats the span of row 2, columns 32 to 392. The mirrors, however, are symmetric
    // about row 75, so on row 147 they stand where they do on row 3, at columns 30 and 394.
    // Columns 31 and 393 are left over and stay White.
    EXPECT_EQ(P().Pixel(30, 147), Black);
    EXPECT_EQ(P().Pixel(31, 147), White);
    EXPECT_EQ(P().Pixel(32, 147), Run().scene.picture.Pixel(32, 2));
    EXPECT_EQ(P().Pixel(393, 147), White);
    EXPECT_EQ(P().Pixel(394, 147), Black);

    int leftGaps = 0;
    int rightGaps = 0;
    for (int y = 75; y <= 148; ++y) {
        const int left = static_cast<int>(LeftMirrorX(Run().scene.model, y));
        const int right = static_cast<int>(RightMirrorX(Run().scene.model, y));
        leftGaps += P().Pixel(left + 1, y) == White;
        rightGaps += P().Pixel(right - 1, y) == White;
    }
    // A gap appears wherever a mirror's column changes from one row to the next. From row 75 to
    // row 149 the left column goes from 10 to 31, 21 steps, and the right one from 415 to 393, 22
    // steps. The extra step is at row 75, the one row where the right mirror reaches 415.
    EXPECT_EQ(leftGaps, 21);
    EXPECT_EQ(rightGaps, 22);
}

TEST_F(DefaultField, ProgressRunsTo98AndCrossesStandOnTop)
{
    const std::vector<std::int32_t>& progress = Run().progress;
    ASSERT_EQ(progress.size(), 74u);
    const std::vector<std::int32_t> start(progress.begin(), progress.begin() + 9);
    EXPECT_EQ(start, (std::vector<std::int32_t>{1, 2, 4, 5, 6, 8, 9, 10, 12}));
    EXPECT_EQ(progress.back(), 98);
    // The division drops the fraction: the first row gives 200 / 150 = 1, the third 600 / 150 = 4
    // and the last 14800 / 150 = 98.
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], static_cast<std::int32_t>(200 * (i + 1) / 150)) << i;

    for (int d = -5; d <= 4; ++d) {
        EXPECT_EQ(P().Pixel(147 + d, 75), Red) << d;
        EXPECT_EQ(P().Pixel(147, 75 + d), Red) << d;
        EXPECT_EQ(P().Pixel(277 + d, 75), Green) << d;
        EXPECT_EQ(P().Pixel(277, 75 + d), Green) << d;
    }
}

TEST_F(DefaultField, SecondRunLeavesEveryPixelAsTheFirst)
{
    FieldRun again = Run();
    again.progress.clear();
    // The copy already holds a finished field, so equal pixels show that a run replaces its
    // earlier output instead of building on it. The empty callback also shows that progress
    // reporting is optional.
    ComputeFieldLiteral(again.scene.model, again.scene.picture, {});
    EXPECT_EQ(again.scene.picture.Pixels(), P().Pixels());
}

// Spans at other settings: the first and last written column of a few rows.
TEST(FieldSpans, CornerSettings)
{
    // A first column of -1 leaves the left end unchecked. With both mirrors flat each row runs
    // from 11 to 413, which is 403 columns, and 74 * 403 = 29822. The shift moves only the right
    // end: 413 + 14 = 427 and 413 - 14 = 399.
    const struct {
        const char* name;
        ResonatorInputs in;
        std::vector<std::array<int, 3>> spans; // row, first, last
        std::size_t values;                    // 0: not checked
    } cases[] = {
        {"both flat", Settings(30, 30, 0, true, true), {{1, 11, 413}, {40, 11, 413}, {74, 11, 413}}, 29822},
        {"both flat, shift 14", Settings(30, 30, 14, true, true), {{1, 11, 427}, {74, 11, 427}}, 0},
        {"both flat, shift -14", Settings(30, 30, -14, true, true), {{1, 11, 399}, {74, 11, 399}}, 0},
        {"radius 75", Settings(0, 0, 0), {{1, 73, 351}, {3, -1, 359}, {74, 11, 413}}, 0},
        {"radius 2000", Settings(100, 100, 0), {{1, 12, 412}}, 0},
    };
    for (const auto& c : cases) {
        const FieldRun run = RunField(c.in);
        for (const auto& [row, first, last] : c.spans) {
            const auto span = WrittenSpan(run, row);
            if (first >= 0) {
                EXPECT_EQ(span.first, first) << c.name << " row " << row;
            }
            EXPECT_EQ(span.second, last) << c.name << " row " << row;
        }
        if (c.values > 0) {
            std::size_t values = 0;
            for (int y = 1; y <= 74; ++y) {
                const auto [first, last] = WrittenSpan(run, y);
                values += static_cast<std::size_t>(last - first + 1);
            }
            EXPECT_EQ(values, c.values) << c.name;
        }
    }
}

TEST(FieldSpans, RightMirrorOnAWholeColumnLeavesTheColumnBeforeIt)
{
    ResonatorInputs in;
    in.LeftSliderPosition = 0;
    in.RightSliderPosition = 0;
    const FieldRun run = RunField(in);
    // The right centre is at 415 - 75 = 340 and row 3 lies 72 rows from the middle, so sqrt(75 *
    // 75 - 72 * 72) = 21 puts the mirror at exactly 361. The field ends at the last column below x
    // - 1: 359 here, but 351 on row 1, where x is 352.2.
    ASSERT_EQ(RightMirrorX(run.scene.model, 3), 361.0f);
    EXPECT_EQ(run.scene.picture.Pixel(360, 3), White);
    EXPECT_TRUE(IsGrey(run.scene.picture.Pixel(359, 3)));

    ResonatorInputs flat;
    flat.LeftFlat = flat.RightFlat = true;
    const FieldRun flatRun = RunField(flat);
    // A flat right mirror stands at exactly 415 on each row, so the same rule ends the field at
    // 413 and leaves column 414 White all the way down.
    for (int y = 1; y < 149; ++y)
        ASSERT_EQ(flatRun.scene.picture.Pixel(414, y), White) << y;
}

} // namespace
