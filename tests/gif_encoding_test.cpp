/*
 * Encodes small pictures as animated GIFs and checks the result by decoding it again, so that a
 * fault in colours, tables, delay or frame order shows up as a difference. Filled and Colours
 * build frames with a known number of distinct colours, and Encode passes them to EncodeGif
 * through its two callbacks. The tests then read the bytes with DecodeGif, or expect an exception
 * where the input cannot be written.
 */
#include "support/gif_decode.h"

#include "tools/gif_encoding.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// A picture whose pixels are the given colours, row after row, repeated.
Picture Filled(const std::int32_t width, const std::int32_t height, const std::vector<Colour>& colours)
{
    Picture picture(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, colours[static_cast<std::size_t>(y * width + x) % colours.size()]);
    return picture;
}

// count colours from first on, spread over all three channels.
std::vector<Colour> Colours(const std::size_t count, const Colour first)
{
    std::vector<Colour> colours(count);
    // The step is odd, so modulo 2^24 no colour recurs within 2^24 steps and count is the true
    // number of distinct colours. From 0, n = 1 gives 0x010305 and n = 255 gives 0x010201FB,
    // masked to 0x0201FB.
    for (std::size_t n = 0; n < count; ++n)
        colours[n] = (first + static_cast<Colour>(n) * 0x010305) & 0xFFFFFF;
    return colours;
}

std::vector<std::uint8_t> Encode(const std::vector<Picture>& frames, const int delay,
                                 std::vector<std::int32_t>* done = nullptr)
{
    return EncodeGif(
        static_cast<std::int32_t>(frames.size()), delay,
        [&frames](const std::int32_t i) -> const Picture& { return frames.at(static_cast<std::size_t>(i)); },
        [done](const std::int32_t n) {
            // The callback is passed to EncodeGif whether or not a caller wants the progress, so
            // the null case has to be handled here.
            if (done != nullptr)
                done->push_back(n);
        });
}

// Frames that share their colours get one table; frames whose colours
// together overflow one table get a table each. Either way every pixel comes
// back as it was.
TEST(GifEncoding, EveryFrameDecodesToItsPicture)
{
    // A picture needs at least as many pixels as colours, or Filled leaves some out: 37 * 11 = 407
    // holds 256. In the second case the frames share no colour, so the first two alone need 400
    // entries, while none needs more than 256 by itself.
    const struct {
        const char* name;
        std::vector<Picture> frames;
        bool oneTable;
    } cases[] = {
        {"shared colours",
         {Filled(37, 11, Colours(256, 0x000000)), Filled(37, 11, Colours(200, 0x000000)),
          Filled(37, 11, {Colours(256, 0)[255], Black})},
         true},
        {"200 + 200 colours",
         {Filled(64, 9, Colours(200, 0x000000)), Filled(64, 9, Colours(200, 0x800000)),
          Filled(64, 9, Colours(256, 0x400000))},
         false},
        {"one colour", {Filled(5, 4, {0x123456}), Filled(5, 4, {0x654321})}, true},
        {"never drawn on", {Picture(6, 3), Filled(6, 3, {Black})}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> done;
        const DecodedGif gif = DecodeGif(Encode(c.frames, 7, &done));
        ASSERT_TRUE(gif.ok) << c.name << ": " << gif.error;
        EXPECT_EQ(gif.version, "GIF89a");
        EXPECT_TRUE(gif.loopsForever) << c.name;
        EXPECT_EQ(gif.globalTable, c.oneTable) << c.name;
        EXPECT_EQ(gif.width, c.frames[0].Width());
        EXPECT_EQ(gif.height, c.frames[0].Height());
        ASSERT_EQ(gif.frames.size(), c.frames.size()) << c.name;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // A picture that was never drawn on does not exist yet; its frame is expected to come
            // out white at the full size.
            const std::vector<Colour> expected
                = c.frames[i].Exists() ? c.frames[i].Pixels()
                                       : std::vector<Colour>(static_cast<std::size_t>(gif.width) * gif.height, White);
            EXPECT_EQ(gif.frames[i].pixels, expected) << c.name << ", frame " << i;
            EXPECT_EQ(gif.frames[i].delay, 7);
            EXPECT_EQ(gif.frames[i].localTable, !c.oneTable) << c.name << ", frame " << i;
            EXPECT_LE(gif.frames[i].tableSize, 256);
        }
        // Progress is reported as the number of frames finished, not as an index: three frames
        // give 1, 2, 3.
        std::vector<std::int32_t> counts(c.frames.size());
        std::iota(counts.begin(), counts.end(), 1);
        EXPECT_EQ(done, counts) << c.name;
    }
}

// A frame with 257 colours cannot be shown without loss: refused, naming the
// frame, before anything is encoded.
TEST(GifEncoding, FrameWithMoreThan256ColoursIsRefused)
{
    // 40 * 10 = 400 pixels, enough for all 257 colours to appear. The offending frame comes last,
    // so its zero-based index is 2.
    const std::vector<Picture> frames = {Filled(40, 10, Colours(256, 0)), Filled(40, 10, Colours(10, 0)),
                                         Filled(40, 10, Colours(257, 0))};
    std::vector<std::int32_t> done;
    try {
        Encode(frames, 5, &done);
        FAIL() << "no error";
    } catch (const TooManyGifColours& e) {
        EXPECT_EQ(e.frame, 2);
        EXPECT_GT(e.colours, 256u);
    }
    // Frames 0 and 1 would fit, so checking the colours only as each frame's turn came would
    // already have reported progress.
    EXPECT_TRUE(done.empty());
}

TEST(GifEncoding, BadArgumentsAreRefused)
{
    // Only the heights differ, and the delay of 5 is valid, so the refusal can come only from the
    // mismatch.
    const std::vector<Picture> sizes = {Filled(8, 4, {Black}), Filled(8, 6, {Black})};
    EXPECT_THROW(Encode(sizes, 5), std::invalid_argument);
    const std::vector<Picture> one = {Filled(8, 4, {Black})};
    EXPECT_THROW(Encode(one, -1), std::invalid_argument);
    EXPECT_THROW(Encode(one, MaxGifDelay + 1), std::invalid_argument);
    // The limit itself is still allowed and must come back unchanged from the file.
    EXPECT_EQ(DecodeGif(Encode(one, MaxGifDelay)).frames.at(0).delay, MaxGifDelay);
    EXPECT_THROW(Encode({}, 5), std::invalid_argument);
}

} // namespace
