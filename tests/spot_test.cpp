// The spot on a mirror against levels worked out apart from the program
// (python3 from the Hermite-Gauss intensity, w1 = w2 = 41.05279356909713 at
// sliders 75/75, w2 = 52.74112918381122 at 60/64 shift -9, w1 =
// 58.422587339360845 and w2 = 258.5506228304624 at 0/61).
#include "support/scene_fixture.h"

#include "picture/spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

Picture Spot(const ResonatorInputs& in, const MirrorSide side, const TemIndices tem)
{
    const std::optional<Picture> spot = SpotPicture(in, side, tem);
    if (!spot)
        throw std::logic_error("no spot");
    return *spot;
}

TEST(Hermite, TheFirstFourPolynomials)
{
    EXPECT_EQ(Hermite(0, 0.7), 1.0);
    EXPECT_EQ(Hermite(1, 0.7), 1.4);
    EXPECT_NEAR(Hermite(2, 0.7), -0.04, 1e-15);
    EXPECT_NEAR(Hermite(3, 0.7), -5.656, 1e-14);
    EXPECT_THROW(Hermite(4, 0.7), std::invalid_argument);
    EXPECT_THROW(Hermite(-1, 0.7), std::invalid_argument);
}

TEST(SpotPicture, LevelsWorkedOutApart)
{
    const struct {
        const char* name;
        ResonatorInputs inputs;
        MirrorSide side;
        TemIndices tem;
        std::int32_t i;
        std::int32_t j;
        int red;
    } cases[] = {
        {"00 left edge", Settings(75, 75, 0), MirrorSide::Left, {0, 0}, 0, 75, 0},
        {"00 half way", Settings(75, 75, 0), MirrorSide::Left, {0, 0}, 37, 75, 48},
        {"00 near centre", Settings(75, 75, 0), MirrorSide::Left, {0, 0}, 72, 75, 253},
        {"00 off axis", Settings(75, 75, 0), MirrorSide::Left, {0, 0}, 20, 30, 1},
        {"21", Settings(75, 75, 0), MirrorSide::Left, {2, 1}, 100, 40, 25},
        {"21 other", Settings(75, 75, 0), MirrorSide::Left, {2, 1}, 30, 90, 148},
        {"21 centre column", Settings(75, 75, 0), MirrorSide::Left, {2, 1}, 75, 60, 103},
        {"32 right", Settings(60, 64, -9), MirrorSide::Right, {3, 2}, 20, 75, 57},
        {"32 right other", Settings(60, 64, -9), MirrorSide::Right, {3, 2}, 110, 50, 1},
        // Near the edge of stability the right spot fills the mirror.
        {"edge right", Settings(0, 61, 0), MirrorSide::Right, {0, 0}, 0, 75, 216},
        {"edge right top", Settings(0, 61, 0), MirrorSide::Right, {0, 0}, 75, 0, 216},
        {"edge left", Settings(0, 61, 0), MirrorSide::Left, {0, 0}, 0, 75, 10},
    };
    for (const auto& c : cases) {
        const Picture p = Spot(c.inputs, c.side, c.tem);
        ASSERT_EQ(p.Width(), 150) << c.name;
        ASSERT_EQ(p.Height(), 150) << c.name;
        EXPECT_EQ(p.Pixel(c.i, c.j), static_cast<Colour>(c.red)) << c.name;
    }
}

TEST(SpotPicture, GreyOutsideTheRimAndMirrorSymmetric)
{
    for (const TemIndices tem : {TemIndices{0, 0}, TemIndices{1, 0}, TemIndices{2, 3}, TemIndices{3, 1}}) {
        const Picture p = Spot(Settings(60, 64, -9), MirrorSide::Left, tem);
        std::int64_t inside = 0;
        for (std::int32_t j = 0; j < 150; ++j)
            for (std::int32_t i = 0; i < 150; ++i) {
                const Colour c = p.Pixel(i, j);
                // Mirrored left-right and top-bottom.
                EXPECT_EQ(c, p.Pixel(149 - i, j)) << i << "," << j;
                EXPECT_EQ(c, p.Pixel(i, 149 - j)) << i << "," << j;
                const double x = i + 0.5 - 75.0;
                const double y = 75.0 - (j + 0.5);
                if (x * x + y * y <= 75.0 * 75.0) {
                    EXPECT_EQ(c & 0xFFFF00u, 0u) << "red only inside, " << i << "," << j;
                    ++inside;
                } else {
                    EXPECT_EQ(c, OutsideMirror) << i << "," << j;
                }
            }
        EXPECT_EQ(inside, 17692) << "pixel centres within the rim";
        // The brightest pixel is full red.
        const auto& px = p.Pixels();
        EXPECT_NE(std::find(px.begin(), px.end(), Colour{255}), px.end());
        // TEM m,n with the indices swapped is the same picture turned by a quarter.
        const Picture turned = Spot(Settings(60, 64, -9), MirrorSide::Left, {tem.n, tem.m});
        for (std::int32_t j = 0; j < 150; ++j)
            for (std::int32_t i = 0; i < 150; ++i)
                ASSERT_EQ(turned.Pixel(j, i), p.Pixel(i, j)) << i << "," << j;
    }
}

TEST(SpotPicture, DarkAndBrightWhereTheModeSaysAndNoneWithoutAMode)
{
    // TEM 1,0 has its node on the middle line: the two columns beside the
    // centre are the darkest of the central row within the beam.
    const Picture ten = Spot(Settings(75, 75, 0), MirrorSide::Left, {1, 0});
    const std::vector<int> row = {16, 10, 5, 2, 0, 0, 2, 5, 10, 16};
    for (std::int32_t i = 70; i < 80; ++i)
        EXPECT_EQ(ten.Pixel(i, 75), static_cast<Colour>(row[static_cast<std::size_t>(i - 70)])) << i;
    for (std::int32_t j = 40; j < 110; ++j)
        for (std::int32_t i = 40; i < 110; ++i)
            EXPECT_LE(ten.Pixel(74, j), ten.Pixel(i, j)) << i << "," << j;
    EXPECT_EQ(ten.Pixel(45, 75), 255u); // the lobes' peaks at x = -w / 2, w / 2
    EXPECT_EQ(ten.Pixel(104, 75), 255u);

    // TEM 0,0 is brightest on the four pixels around the centre.
    const Picture zero = Spot(Settings(75, 75, 0), MirrorSide::Right, {0, 0});
    for (std::int32_t j = 0; j < 150; ++j)
        for (std::int32_t i = 0; i < 150; ++i) {
            const bool middle = (i == 74 || i == 75) && (j == 74 || j == 75);
            if (middle) {
                EXPECT_EQ(zero.Pixel(i, j), 255u);
            } else if (zero.Pixel(i, j) != OutsideMirror) {
                EXPECT_LT(zero.Pixel(i, j), 255u) << i << "," << j;
            }
        }

    EXPECT_FALSE(SpotPicture(Settings(30, 30, 0), MirrorSide::Left, {0, 0}));
    EXPECT_FALSE(SpotPicture(Settings(30, 30, 0, true, true), MirrorSide::Right, {0, 0}));
}

} // namespace
