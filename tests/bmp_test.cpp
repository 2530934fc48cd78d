/*
 * Encodes pictures as BMP and reads the bytes back: the size and header fields of the designed
 * picture, then the order of bytes and rows on a 3 by 2 picture. The two readers put little-endian
 * numbers together byte by byte, so the checks do not depend on the byte order of the machine
 * running them.
 */
#include "support/scene_fixture.h"

#include "picture/bmp.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, const std::size_t at)
{
    // The top byte is cast before the shift because a byte promotes to int, and 0x80 or more
    // shifted by 24 would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, const std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(Bmp, HeadersOfTheDesignedPicture)
{
    const SceneState s = DrawnScene();
    const std::vector<std::uint8_t> b = EncodeBmp(s.picture);
    // 54 header bytes and 445 * 150 pixels of 4 bytes each: 54 + 267000.
    ASSERT_EQ(b.size(), 267054u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const struct {
        const char* field;
        std::size_t offset;
        int bytes;
        std::uint32_t value;
    } fields[] = {
        {"file size", 2, 4, 267054}, {"reserved 1", 6, 2, 0},       {"reserved 2", 8, 2, 0},
        {"data offset", 10, 4, 54},  {"info size", 14, 4, 40},      {"width", 18, 4, 445},
        {"height", 22, 4, 150},      {"planes", 26, 2, 1},          {"bits", 28, 2, 32},
        {"compression", 30, 4, 0},   {"image size", 34, 4, 267000}, {"x resolution", 38, 4, 0},
        {"y resolution", 42, 4, 0},  {"colours used", 46, 4, 0},    {"important", 50, 4, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.bytes == 4 ? U32(b, f.offset) : U16(b, f.offset), f.value) << f.field;
}

TEST(Bmp, PixelsAreBlueGreenRedZeroBottomUp)
{
    Picture p(3, 2);
    p.SetPixel(0, 0, 0x00332211); // top-left: red 0x11, green 0x22, blue 0x33
    p.SetPixel(2, 1, Red);        // bottom-right
    const std::vector<std::uint8_t> b = EncodeBmp(p);
    ASSERT_EQ(b.size(), 54u + 3 * 2 * 4);
    const std::vector<std::uint8_t> data(b.begin() + 54, b.end());
    // Pixels not set are white, and the fourth byte is 0 in each of them.
    const std::vector<std::uint8_t> expected = {
        // bottom row first
        0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0x00, 0x00, 0xFF, 0,
        0x33, 0x22, 0x11, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
    };
    EXPECT_EQ(data, expected);
}

} // namespace
