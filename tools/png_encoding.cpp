#include "tools/png_encoding.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace {

struct Output {
    std::vector<std::uint8_t>* bytes;
};

// libpng is C: nothing may unwind through it, so a failed append is reported
// back through libpng's own error path.
void Append(png_structp png, png_bytep data, const png_size_t length)
{
    auto* const out = static_cast<Output*>(png_get_io_ptr(png));
    try {
        out->bytes->insert(out->bytes->end(), data, data + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

void NoFlush(png_structp) {}

// Fills row with the picture's row y as red, green, blue bytes.
void RowBytes(const Picture& picture, const std::int32_t y, std::vector<png_byte>& row)
{
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
        const Colour c = picture.Pixel(x, y);
        const auto i = static_cast<std::size_t>(x) * 3;
        row[i] = RedOf(c);
        row[i + 1] = GreenOf(c);
        row[i + 2] = BlueOf(c);
    }
}

// libpng leaves by longjmp on an error, so this function holds nothing that
// needs destroying; the caller owns the buffers. Returns false on an error.
bool Write(png_structp png, png_infop info, const Picture& picture, Output& out, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        RowBytes(picture, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture)
{
    std::vector<std::uint8_t> bytes;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.Width()) * 3);
    Output out{&bytes};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && Write(png, info, picture, out, row);
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("Cannot encode the picture as PNG");
    return bytes;
}
