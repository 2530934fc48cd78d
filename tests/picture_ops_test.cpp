/*
 * Checks the drawing operations of Picture pixel by pixel, along with the notices it gives a
 * viewer. Rows turns a picture into text, so that an expected image can be read straight from the
 * test. The later tests follow the viewer's cycle: a drawing operation marks rows and calls the
 * change handler, further drawing stays silent, and ChangeSeen clears the marks and arms the
 * notice again. Clipping runs through all of it, because drawing outside the picture is allowed
 * and must leave the pixels inside untouched.
 */
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The picture as rows of characters: '.' white, '#' pen black, 'o' anything else.
std::vector<std::string> Rows(const Picture& p)
{
    std::vector<std::string> rows;
    for (int y = 0; y < p.Height(); ++y) {
        std::string row;
        for (int x = 0; x < p.Width(); ++x) {
            // Every colour but white and black becomes 'o', so a test that cares about the exact
            // colour has to compare Pixel or Pixels instead.
            const Colour c = p.Pixel(x, y);
            row += c == White ? '.' : c == Black ? '#' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Picture, ComesIntoBeingWhiteAtTheFirstDrawing)
{
    Picture p(4, 3);
    EXPECT_FALSE(p.Exists());
    EXPECT_EQ(p.PenColour(), Black);
    EXPECT_EQ(p.BrushColour(), White);
    p.MoveToEx(1, 1); // moving draws nothing
    EXPECT_FALSE(p.Exists());
    // The pixel lies outside, yet the call still brings the picture into being, all white.
    p.SetPixel(-1, 0, Red);
    ASSERT_TRUE(p.Exists());
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"....", "....", "...."}));
}

TEST(Picture, RectangleFillsWithBrushAndOutlinesWithPenLeavingOutRightAndBottom)
{
    Picture p(6, 5);
    p.SetBrushColour(Red);
    // Right and bottom are exclusive: the outline runs along columns 1 and 4 and rows 1 and 3,
    // which leaves columns 2 and 3 of row 2 for the brush.
    p.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{
                           "......",
                           ".####.",
                           ".#oo#.",
                           ".####.",
                           "......",
                       }));
}

TEST(Picture, RectangleIsClippedAtTheEdgesWithoutError)
{
    Picture p(4, 3);
    p.SetBrushColour(Red);
    // Only the right outline, column 2, falls inside. The left, top and bottom ones lie at -2, -2
    // and 9, and must not be pulled in to the picture's edge.
    p.Rectangle(-2, -2, 3, 10);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"oo#.", "oo#.", "oo#."}));
}

// The start pixel is drawn and the end pixel is not, whatever the direction: from 0 to 4 paints
// columns 0 to 3, from 4 to 0 paints columns 4 to 1. A line that ends where it starts therefore
// paints nothing.
TEST(Picture, LineToLeavesOutItsEndPixelAndMovesTheCurrentPoint)
{
    const struct {
        const char* name;
        int x0, y0, x1, y1;
        std::vector<std::string> expected;
    } cases[] = {
        {"right", 0, 1, 4, 1, {".....", "####.", ".....", "....."}},
        {"left", 4, 1, 0, 1, {".....", ".####", ".....", "....."}},
        {"down", 2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        {"up", 2, 3, 2, 0, {".....", "..#..", "..#..", "..#.."}},
        {"outside", -3, 2, 3, 2, {".....", ".....", "###..", "....."}},
        {"empty", 1, 1, 1, 1, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        Picture p(5, 4);
        p.SetPixel(0, 0, White); // create it
        p.MoveToEx(c.x0, c.y0);
        p.LineTo(c.x1, c.y1);
        EXPECT_EQ(Rows(p), c.expected) << c.name;
    }
    // The end point becomes the start of the next line.
    Picture p(5, 4);
    p.MoveToEx(0, 0);
    p.LineTo(3, 0);
    // The corner (3, 0) was left out by the first line and is painted by this one as its start, so
    // joined lines have no gap and draw no corner twice.
    p.LineTo(3, 3);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"####.", "...#.", "...#.", "....."}));
}

TEST(Picture, SetPixelOutsideIsDroppedAndColoursReadBackUnchanged)
{
    Picture p(3, 2);
    const Colour odd = 0x00123456;
    p.SetPixel(1, 1, odd);
    // One step beyond each of the four edges, where x = 3 and y = 2 are the first values too
    // large, and one point far away.
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-100000, 100000}})
        p.SetPixel(x, y, Red);
    EXPECT_EQ(p.Pixel(1, 1), odd);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"...", ".o."}));
}

TEST(Picture, TellsItsViewerOnceUntilTheChangeIsSeen)
{
    Picture p(3, 3);
    int notices = 0;
    p.SetChangeHandler([&] { ++notices; });
    p.SetPenColour(Red);
    p.MoveToEx(0, 0);
    EXPECT_EQ(notices, 0) << "state changes draw nothing";
    p.SetPixel(0, 0, Red);
    p.LineTo(2, 2);
    p.Rectangle(0, 0, 3, 3);
    // The first pixel gave the notice; the line and the rectangle fall before ChangeSeen and add
    // none.
    EXPECT_EQ(notices, 1);
    p.ChangeSeen();
    p.SetPixel(5, 5, Red); // even a clipped pixel marks the picture
    EXPECT_EQ(notices, 2);
}

// A viewer learns which rows to bring up to date: those a drawing operation
// wrote into since it last saw the picture, clipped to the picture.
TEST(Picture, TellsItsViewerTheRowsDrawnInto)
{
    struct Case {
        std::string name;
        std::function<void(Picture&)> draw;
        std::string rows; // one character per row: x changed
    };
    // Three pixels from x = -1 reach columns 0 and 1, so row 4 is marked; from x = 4, the
    // picture's width, all three miss and no row is.
    const Colour row[3] = {Red, Green, Red};
    const std::vector<Case> cases{
        {"nothing", [](Picture&) {}, "......"},
        {"a pixel", [](Picture& p) { p.SetPixel(1, 2, Red); }, "..x..."},
        {"a pixel outside", [](Picture& p) { p.SetPixel(7, 2, Red); }, "......"},
        {"a row of pixels", [&](Picture& p) { p.SetPixels(-1, 4, row, 3); }, "....x."},
        {"a row of pixels outside", [&](Picture& p) { p.SetPixels(4, 4, row, 3); }, "......"},
        {"a line",
         [](Picture& p) {
             p.MoveToEx(0, 1);
             // The end pixel (3, 4) is left out, so row 4 stays unmarked.
             p.LineTo(3, 4);
         },
         ".xxx.."},
        {"a rectangle", [](Picture& p) { p.Rectangle(1, -2, 3, 2); }, "xx...."},
        {"a rectangle wider than the picture", [](Picture& p) { p.Rectangle(-1, 2, 6, 4); }, "..xx.."},
        {"an empty rectangle", [](Picture& p) { p.Rectangle(1, 1, 1, 4); }, "......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(4, 6);
        p.SetPixel(0, 0, White); // the picture comes into being: every row is new
        for (int y = 0; y < 6; ++y)
            EXPECT_TRUE(p.RowChanged(y));
        // Clears the marks from the picture's creation; without this every row would read as
        // changed in each case.
        p.ChangeSeen();
        c.draw(p);
        std::string rows;
        for (int y = 0; y < 6; ++y)
            rows += p.RowChanged(y) ? 'x' : '.';
        EXPECT_EQ(rows, c.rows);
        // Rows 2 and 4 are among those the cases mark, so a mark that outlived this call would
        // show.
        p.ChangeSeen();
        EXPECT_FALSE(p.RowChanged(2) || p.RowChanged(4));
    }
}

// A row write is the same as one SetPixel per pixel, clipping and viewer
// notices included, also for a viewer that marks each change seen at once.
TEST(Picture, SetPixelsActsAsOneSetPixelPerPixel)
{
    const std::vector<Colour> colours{Red, Green, 0x00123456, Black, Red, Green};
    const int count = static_cast<int>(colours.size());
    for (const bool seenAtOnce : {false, true}) {
        // Six pixels in a picture six wide: the starts clip the last pixel, the first two and the
        // last three, then put the whole run to the left, above and below.
        for (const auto& [x, y] : {std::pair{1, 1}, {-2, 0}, {3, 2}, {-7, 1}, {0, -1}, {0, 3}}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + (seenAtOnce ? ", seen at once" : ""));
            Picture bulk(6, 3);
            Picture single(6, 3);
            int bulkNotices = 0;
            int singleNotices = 0;
            // A viewer that calls ChangeSeen inside its handler arms the next notice at once and
            // can be told again within the same run. SetPixels must therefore match the count of
            // the single calls, not just notify once per call.
            bulk.SetChangeHandler([&] {
                ++bulkNotices;
                if (seenAtOnce)
                    bulk.ChangeSeen();
            });
            single.SetChangeHandler([&] {
                ++singleNotices;
                if (seenAtOnce)
                    single.ChangeSeen();
            });
            bulk.SetPixels(x, y, colours.data(), count);
            for (int n = 0; n < count; ++n)
                single.SetPixel(x + n, y, colours[static_cast<std::size_t>(n)]);
            EXPECT_EQ(bulk.Pixels(), single.Pixels());
            EXPECT_EQ(bulkNotices, singleNotices);
        }
    }
}

} // namespace
