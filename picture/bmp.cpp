/*
 * Serialises a picture into one byte vector: the two bitmap headers, then the pixels. Multi-byte
 * fields are split by shifting, low byte first, so the result depends neither on the host's byte
 * order nor on struct padding.
 */
#include "picture/bmp.h"

namespace {

void PutU16(std::vector<std::uint8_t>& out, const std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, const std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture)
{
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    // Sizes are 32-bit like the header fields they fill, so the whole file has to stay below 4
    // GiB. A 100 x 50 picture gives 20000 bytes of pixels and a file of 20054.
    const std::uint32_t imageSize = width * 4 * height; // 32-bit rows need no padding
    const std::uint32_t fileSize = BmpHeaderSize + imageSize;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    PutU32(out, fileSize);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, BmpHeaderSize);
    // BITMAPINFOHEADER
    PutU32(out, 40);
    PutU32(out, width);
    PutU32(out, height); // positive: rows bottom-up
    PutU16(out, 1);      // planes
    PutU16(out, 32);     // bits per pixel
    PutU32(out, 0);      // BI_RGB
    PutU32(out, imageSize);
    PutU32(out, 0); // horizontal resolution
    PutU32(out, 0); // vertical resolution
    PutU32(out, 0); // colours used
    PutU32(out, 0); // important colours

    // y is signed so that the loop can end by passing below 0. A picture not yet drawn reads as
    // white here.
    for (std::int32_t y = picture.Height() - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const Colour c = picture.Pixel(x, y);
            out.push_back(BlueOf(c));
            out.push_back(GreenOf(c));
            out.push_back(RedOf(c));
            out.push_back(0);
        }
    }
    return out;
}
