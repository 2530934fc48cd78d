/*
 * Enlarges small pictures and compares the result as rows of letters, one per pixel, so that a
 * failure prints as a readable picture. The sample has no symmetry, so swapped axes or a mirrored
 * copy would show. Factors 1, 2 and 4 are accepted, and the others tried must throw.
 */
#include "picture/enlarge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// '.' white, '#' black, 'r' red, 'g' green, '?' anything else.
std::vector<std::string> Rows(const Picture& p)
{
    std::vector<std::string> rows;
    for (int y = 0; y < p.Height(); ++y) {
        std::string row;
        for (int x = 0; x < p.Width(); ++x) {
            const Colour c = p.Pixel(x, y);
            row += c == White ? '.' : c == Black ? '#' : c == Red ? 'r' : c == Green ? 'g' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

Picture Small()
{
    // Pixels (2, 0) and (0, 1) are not set and stay white, which gives the dots in the expected
    // rows.
    Picture p(3, 2);
    p.SetPixel(0, 0, Red);
    p.SetPixel(1, 0, Black);
    p.SetPixel(1, 1, Green);
    p.SetPixel(2, 1, Red);
    return p;
}

TEST(Enlarge, EveryPixelBecomesASquareOfItsColour)
{
    EXPECT_EQ(Rows(Enlarged(Small(), 1)), (std::vector<std::string>{"r#.", ".gr"}));
    EXPECT_EQ(Rows(Enlarged(Small(), 2)), (std::vector<std::string>{
                                              "rr##..",
                                              "rr##..",
                                              "..ggrr",
                                              "..ggrr",
                                          }));
    const Picture four = Enlarged(Small(), 4);
    ASSERT_EQ(four.Width(), 12);
    ASSERT_EQ(four.Height(), 8);
    // Rows 3 and 4 lie on either side of the seam between the source rows: 3 / 4 = 0 and 4 / 4 =
    // 1.
    EXPECT_EQ(Rows(four)[3], "rrrr####....");
    EXPECT_EQ(Rows(four)[4], "....ggggrrrr");
}

TEST(Enlarge, APictureNotYetDrawnEnlargesToWhite)
{
    const Picture enlarged = Enlarged(Picture(2, 1), 2);
    EXPECT_EQ(Rows(enlarged), (std::vector<std::string>{"....", "...."}));
}

TEST(Enlarge, OnlyTheOfferedFactors)
{
    // 3 lies between the accepted 2 and 4, so a mere range check would not do.
    for (const int factor : {0, -1, 3, 8})
        EXPECT_THROW((void)Enlarged(Small(), factor), std::invalid_argument) << factor;
}

} // namespace
