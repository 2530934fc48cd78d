/*
 * Checks the drawn scene pixel by pixel. DrawnScene turns the default or given settings into a
 * SceneState, whose picture the tests read through Pixel and CountColour. Exact colour totals
 * catch stray or missing pixels, while single positions pin down where the shapes lie. The clear
 * test instead starts from a bare SceneState and calls ClearPicture itself. The expected numbers
 * hold for a picture of 445 by 150 pixels.
 */
#include "support/scene_fixture.h"

#include "picture/scene.h"

#include <gtest/gtest.h>

namespace {

TEST(Scene, StartStateHasFrameMirrorsAndBothCrosses)
{
    const SceneState s = DrawnScene();
    const Picture& p = s.picture;
    ASSERT_EQ(p.Width(), 445);
    ASSERT_EQ(p.Height(), 150);
    // Each arm spans offsets -5 to 4, ten pixels, and the two arms share the centre: 10 + 10 - 1 =
    // 19.
    EXPECT_EQ(CountColour(p, Red), 19u);
    EXPECT_EQ(CountColour(p, Green), 19u);
    // The frame takes 2 * 445 + 2 * 148 = 1186 pixels and the two mirrors one per inner row each,
    // 296 together. White is the rest: 66750 - 1482 - 38 = 65230.
    EXPECT_EQ(CountColour(p, Black), 1482u);
    EXPECT_EQ(CountColour(p, White), 65230u);
    EXPECT_EQ(p.PenColour(), Green);
    EXPECT_EQ(p.BrushColour(), White);

    for (int d = -5; d <= 4; ++d) {
        EXPECT_EQ(p.Pixel(147 + d, 75), Red) << d;
        EXPECT_EQ(p.Pixel(147, 75 + d), Red) << d;
        EXPECT_EQ(p.Pixel(277 + d, 75), Green) << d;
        EXPECT_EQ(p.Pixel(277, 75 + d), Green) << d;
    }
    // The first pixel past the arm's end, since the offsets stop at 4.
    EXPECT_EQ(p.Pixel(152, 75), White);
    EXPECT_EQ(p.Pixel(147, 80), White);

    // Row 0 is 75 rows from the centres and row 149 only 74, so the end columns differ by one.
    const struct {
        int row, left, right;
    } mirrors[] = {{0, 32, 392}, {75, 10, 415}, {149, 31, 393}};
    for (const auto& m : mirrors) {
        EXPECT_EQ(p.Pixel(m.left, m.row), Black) << m.row;
        EXPECT_EQ(p.Pixel(m.right, m.row), Black) << m.row;
    }
}

TEST(Scene, FrameIsBlackAndInteriorWhiteAfterClear)
{
    SceneState s;
    // Gives the clear an interior pixel to erase; left red, it would make the white count one
    // short.
    s.picture.SetPixel(5, 5, Red);
    ClearPicture(s.model, s.picture);
    const Picture& p = s.picture;
    for (int x = 0; x < 445; ++x) {
        ASSERT_EQ(p.Pixel(x, 0), Black);
        ASSERT_EQ(p.Pixel(x, 149), Black);
    }
    for (int y = 0; y < 150; ++y) {
        ASSERT_EQ(p.Pixel(0, y), Black);
        ASSERT_EQ(p.Pixel(444, y), Black);
    }
    EXPECT_EQ(CountColour(p, White), 443u * 148u);
}

TEST(Scene, EachCurvedMirrorHasOnePixelPerRow)
{
    for (const int position : {0, 30, 100}) {
        const SceneState s = DrawnScene(Settings(position, position, 0));
        // The bounds skip the frame, so only mirror pixels are counted as black.
        for (int y = 1; y < 149; ++y) {
            int blacks = 0;
            for (int x = 1; x < 444; ++x)
                blacks += s.picture.Pixel(x, y) == Black;
            EXPECT_EQ(blacks, 2) << "position " << position << " row " << y;
        }
    }
}

TEST(Scene, CasesFromTheSliderCorners)
{
    // A flat mirror has no cross, and the shift moves the right one: 415 - 14 = 401. A centre at
    // column 0 loses five columns of its arm, leaving 5 + 10 - 1 = 14 pixels. Where the centres
    // coincide, green covers all the red.
    const struct {
        const char* name;
        ResonatorInputs in;
        std::size_t red, green;
        int blackColumnLeft, blackColumnRight; // full-height line, or -1
    } cases[] = {
        {"left flat", Settings(30, 30, 0, true, false), 0, 19, 10, -1},
        {"right flat, shift -14", Settings(30, 30, -14, false, true), 19, 0, -1, 401},
        {"right flat, shift 14", Settings(30, 30, 14, false, true), 19, 0, -1, 429},
        {"both flat", Settings(30, 30, 0, true, true), 0, 0, 10, 415},
        {"radius 2000: crosses outside", Settings(100, 100, 0), 0, 0, -1, -1},
        {"right centre at column 0", Settings(30, 67, -6), 19, 14, -1, -1},
        {"right mirror on the red arm", Settings(66, 30, -14), 18, 19, -1, -1},
        {"centres on one pixel", Settings(30, 54, -4), 0, 19, -1, -1},
    };
    for (const auto& c : cases) {
        const SceneState s = DrawnScene(c.in);
        EXPECT_EQ(CountColour(s.picture, Red), c.red) << c.name;
        EXPECT_EQ(CountColour(s.picture, Green), c.green) << c.name;
        for (const int column : {c.blackColumnLeft, c.blackColumnRight}) {
            if (column < 0)
                continue;
            for (int y = 0; y < 150; ++y)
                ASSERT_EQ(s.picture.Pixel(column, y), Black) << c.name << " row " << y;
        }
    }
}

TEST(Scene, CornerCasesPutPixelsWhereExpected)
{
    // Radius 75: the left mirror jumps from its centre column on row 0 to 72 on row 1.
    const SceneState small = DrawnScene(Settings(0, 0, 0));
    EXPECT_EQ(small.picture.Pixel(85, 0), Black);
    // One row down the distance to the centre is 74, and the root of 75 * 75 - 74 * 74 = 149 is
    // about 12.2, so the mirror lies near 85 - 12.2 = 72.8.
    EXPECT_EQ(small.picture.Pixel(72, 1), Black);
    for (int x = 73; x < 85; ++x)
        EXPECT_EQ(small.picture.Pixel(x, 1), White) << x;
    EXPECT_EQ(small.picture.Pixel(80, 75), Red);
    EXPECT_EQ(small.picture.Pixel(85, 70), Red);

    // The green cross at column 0 replaces the frame there.
    const SceneState edge = DrawnScene(Settings(30, 67, -6));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(edge.picture.Pixel(x, 75), Green) << x;
    for (int y = 70; y < 80; ++y)
        EXPECT_EQ(edge.picture.Pixel(0, y), Green) << y;

    // The mirror pixel stays black on top of the red arm.
    const SceneState arm = DrawnScene(Settings(66, 30, -14));
    // This one covered pixel is why the red count for these settings is 18, not 19.
    EXPECT_EQ(arm.picture.Pixel(401, 75), Black);
    EXPECT_EQ(arm.picture.Pixel(404, 75), Red);

    // Both flat: no cross is drawn, the pen stays black.
    const SceneState flat = DrawnScene(Settings(30, 30, 0, true, true));
    EXPECT_EQ(flat.picture.PenColour(), Black);
}

} // namespace
