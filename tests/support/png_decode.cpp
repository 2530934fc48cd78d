/*
 * Decodes a PNG held in memory with libpng and accepts only 8-bit RGB. DecodePng owns the libpng
 * structs and the buffers, Decode reads the header and then the rows, and Read hands over input
 * bytes when libpng asks for them. An error during reading jumps back into Decode, which then
 * returns false.
 */
#include "support/png_decode.h"

#include <png.h>

#include <cstring>

namespace {

struct Input {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

void Read(png_structp png, png_bytep data, const png_size_t length)
{
    auto* const in = static_cast<Input*>(png_get_io_ptr(png));
    // at never passes the size, so the subtraction cannot wrap. png_error does not return; it
    // jumps to the setjmp in Decode.
    if (in->bytes->size() - in->at < length)
        png_error(png, "truncated");
    std::memcpy(data, in->bytes->data() + in->at, length);
    in->at += length;
}

// The caller holds row because a longjmp out of libpng would skip the destructor of a vector
// declared here.
bool Decode(png_structp png, png_infop info, Input& in, DecodedPng& out, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &in, Read);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    if (out.bitDepth != 8 || out.colourType != PNG_COLOR_TYPE_RGB)
        return false;
    row.resize(static_cast<std::size_t>(out.width) * 3);
    out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
    for (std::uint32_t y = 0; y < out.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        // Red goes into the low byte: the bytes 0x12, 0x34, 0x56 become 0x563412.
        for (std::size_t x = 0; x < out.width; ++x)
            out.pixels.push_back(static_cast<Colour>(row[3 * x]) | static_cast<Colour>(row[3 * x + 1]) << 8
                                 | static_cast<Colour>(row[3 * x + 2]) << 16);
    }
    png_read_end(png, nullptr);
    return true;
}

} // namespace

DecodedPng DecodePng(const std::vector<std::uint8_t>& bytes)
{
    DecodedPng out;
    Input in{&bytes};
    std::vector<png_byte> row;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // in.at is compared after Decode has run, so bytes left over behind the image make the result
    // not ok.
    out.ok = info != nullptr && Decode(png, info, in, out, row) && in.at == bytes.size();
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}
