// The beam's envelope over the scene: pixel rows worked out independently
// (python3) from w(z) = w0 sqrt(1 + ((z - z0) / zR)^2) with the mode's values
// of mode_test.
#include "support/scene_fixture.h"

#include "picture/beam.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

std::vector<std::int32_t> BlueRows(const Picture& p, const std::int32_t x)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t y = 0; y < p.Height(); ++y) {
        if (p.Pixel(x, y) == Blue)
            rows.push_back(y);
    }
    return rows;
}

TEST(DrawBeam, HandCheckedColumnsAtSliders75)
{
    SceneState s = DrawnScene(Settings(75, 75, 0));
    ASSERT_TRUE(DrawBeam(s.model, s.picture));
    const struct {
        std::int32_t x;
        std::int32_t top;
        std::int32_t bottom;
    } columns[] = {
        {12, 34, 115},                  // w = 40.907; the mirror's pixels of rows 34 and 115 are in column 11
        {100, 39, 110},                 // w = 35.544
        {212, 42, 107},                 // w = 32.787, at the waist
        {213, 42, 107}, {412, 34, 115}, // w = 40.834; the right mirror's pixels of rows 34 and 115 are in column 413
    };
    for (const auto& c : columns)
        EXPECT_EQ(BlueRows(s.picture, c.x), (std::vector<std::int32_t>{c.top, c.bottom})) << "column " << c.x;
    // w = 40.979 at the vertices' neighbours, rows 34 and 115: on and behind
    // the mirrors' surfaces there, so nothing is drawn.
    for (const std::int32_t x : {11, 413, 414})
        EXPECT_TRUE(BlueRows(s.picture, x).empty()) << "column " << x;
}

// The mirrors' pixels of a row as the scene drew them: the first and the last
// black pixel inside the picture's frame.
std::pair<std::int32_t, std::int32_t> MirrorColumns(const Picture& scene, const std::int32_t y)
{
    std::int32_t left = -1;
    std::int32_t right = -1;
    for (std::int32_t x = 1; x + 1 < scene.Width(); ++x) {
        if (scene.Pixel(x, y) == Black) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return {left, right};
}

// Only pixels strictly between the two mirrors' pixels of their row, two in
// a column at most; each edge ends on both mirrors (its first and last pixel
// beside a mirror's); everything else keeps the scene, the mirrors included.
TEST(DrawBeam, EndsOnTheMirrorsAndLeavesEverythingElseAlone)
{
    for (const ResonatorInputs& in :
         {Settings(75, 75, 0), Settings(45, 55, -5), Settings(30, 80, 14, true), Settings(60, 64, -9)}) {
        const SceneState before = DrawnScene(in);
        SceneState s = DrawnScene(in);
        ASSERT_TRUE(DrawBeam(s.model, s.picture));
        const std::int32_t axis = in.PictureHeight / 2;
        for (const bool upper : {true, false}) {
            std::int32_t first = -1; // the edge's first and last pixel
            std::int32_t last = -1;
            std::int32_t firstRow = 0;
            std::int32_t lastRow = 0;
            for (std::int32_t x = 0; x < s.picture.Width(); ++x) {
                std::size_t inColumn = 0;
                for (std::int32_t y = upper ? 0 : axis; y < (upper ? axis : s.picture.Height()); ++y) {
                    if (s.picture.Pixel(x, y) != Blue) {
                        EXPECT_EQ(s.picture.Pixel(x, y), before.picture.Pixel(x, y)) << x << "," << y;
                        continue;
                    }
                    ++inColumn;
                    const auto [left, right] = MirrorColumns(before.picture, y);
                    EXPECT_TRUE(left < x && x < right) << x << "," << y << " between " << left << " and " << right;
                    if (first < 0) {
                        first = x;
                        firstRow = y;
                    }
                    last = x;
                    lastRow = y;
                }
                EXPECT_LE(inColumn, 1u) << x;
            }
            ASSERT_GE(first, 0);
            EXPECT_EQ(first, MirrorColumns(before.picture, firstRow).first + 1) << "row " << firstRow;
            EXPECT_EQ(last, MirrorColumns(before.picture, lastRow).second - 1) << "row " << lastRow;
        }
    }
}

TEST(DrawBeam, NothingWithoutAMode)
{
    for (const ResonatorInputs& in : {Settings(30, 30, 0), Settings(30, 30, 0, true, true)}) {
        const SceneState before = DrawnScene(in);
        SceneState s = DrawnScene(in);
        EXPECT_FALSE(DrawBeam(s.model, s.picture));
        EXPECT_EQ(s.picture.Pixels(), before.picture.Pixels());
    }
}

// Sliders 0 and 62: the beam widens past the picture's edges towards the right
// mirror (w = 74.83 at column 263, 75.22 at 264). An edge above row 0 is left
// out with its partner below the picture, even where truncation toward zero
// would put it on row 0.
TEST(DrawBeam, RowsOutsideThePictureLeftOutInPairs)
{
    SceneState s = DrawnScene(Settings(0, 62, 0));
    ASSERT_TRUE(DrawBeam(s.model, s.picture));
    EXPECT_EQ(BlueRows(s.picture, 263), (std::vector<std::int32_t>{0, 149}));
    for (const std::int32_t x : {264, 265, 266, 300, 414})
        EXPECT_TRUE(BlueRows(s.picture, x).empty()) << "column " << x;
    // Columns 11 to 14 lie behind the left mirror (R = 75) in the edges' rows
    // 47, 48, 48, 49 and 102, 101, 101, 100: their mirror pixels are in
    // columns 14 or 15.
    EXPECT_EQ(CountColour(s.picture, Blue), 2u * 253u - 8u);
    EXPECT_TRUE(BlueRows(s.picture, 14).empty());
    EXPECT_EQ(BlueRows(s.picture, 15), (std::vector<std::int32_t>{49, 100}));
}

} // namespace
