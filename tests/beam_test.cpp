// The beam's envelope over the scene: pixel rows worked out independently
// (python3) from w(z) = w0 sqrt(1 + ((z - z0) / zR)^2) with the mode's values
// of mode_test.
#include "support/scene_fixture.h"

#include "picture/beam.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <cstddef>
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
        {11, 34, 115},                  // w = 40.979
        {100, 39, 110},                 // w = 35.544
        {212, 42, 107},                 // w = 32.787, at the waist
        {213, 42, 107}, {414, 34, 115}, // w = 40.979, one column left of the right vertex
    };
    for (const auto& c : columns)
        EXPECT_EQ(BlueRows(s.picture, c.x), (std::vector<std::int32_t>{c.top, c.bottom})) << "column " << c.x;
}

// Only the columns strictly between the vertices, and only the two rows there:
// everything else keeps the scene.
TEST(DrawBeam, LeavesEverythingElseAlone)
{
    for (const ResonatorInputs& in : {Settings(75, 75, 0), Settings(45, 55, -5), Settings(30, 80, 14, true)}) {
        const SceneState before = DrawnScene(in);
        SceneState s = DrawnScene(in);
        ASSERT_TRUE(DrawBeam(s.model, s.picture));
        const std::int32_t rightVertex = in.PictureWidth - 30 + in.MirrorShift;
        std::size_t blue = 0;
        for (std::int32_t y = 0; y < s.picture.Height(); ++y) {
            for (std::int32_t x = 0; x < s.picture.Width(); ++x) {
                if (s.picture.Pixel(x, y) == Blue) {
                    ++blue;
                    EXPECT_TRUE(x > 10 && x < rightVertex) << x << "," << y;
                } else {
                    EXPECT_EQ(s.picture.Pixel(x, y), before.picture.Pixel(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(blue, 2u * static_cast<std::size_t>(rightVertex - 11)) << in.MirrorShift;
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
    EXPECT_EQ(CountColour(s.picture, Blue), 2u * 253u);
}

} // namespace
