/*
 * Holds a row-major raster whose pixels are allocated by the first drawing operation. Drawing goes
 * through Touch, which allocates and notifies, and then writes pixels clipped to the picture while
 * marking their rows. changePending_ limits the viewer to one call until ChangeSeen, and the row
 * marks tell it what to repaint. The handler runs before the pixels that triggered it are written,
 * so a viewer should schedule its painting rather than paint inside the call.
 */
#include "picture/picture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Negative sizes become 0. With either side 0 the pixel vector stays empty, so Exists() remains
// false even after drawing.
Picture::Picture(const std::int32_t width, const std::int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0))
{
}

Colour Picture::Pixel(const std::int32_t x, const std::int32_t y) const
{
    if (!Exists() || !Inside(x, y))
        return White;
    // Both factors are widened before multiplying, so the index of a large picture does not
    // overflow 32 bits.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

bool Picture::Inside(const std::int32_t x, const std::int32_t y) const
{
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

// Every drawing operation creates the picture if needed and marks it changed.
void Picture::Touch()
{
    // A new picture has all rows marked, because a viewer has not yet seen even the white ones.
    if (!Exists()) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), White);
        changedRows_.assign(static_cast<std::size_t>(height_), 1);
    }
    if (!changePending_) {
        // Set before the handler is called, so a handler that draws does not call itself again.
        changePending_ = true;
        if (onChange_)
            onChange_();
    }
}

void Picture::Plot(const std::int32_t x, const std::int32_t y, const Colour colour)
{
    if (Inside(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
        changedRows_[static_cast<std::size_t>(y)] = 1;
    }
}

// Clears the row marks as well, so a viewer must have read RowChanged before calling this.
void Picture::ChangeSeen()
{
    changePending_ = false;
    std::fill(changedRows_.begin(), changedRows_.end(), 0);
}

bool Picture::RowChanged(const std::int32_t y) const
{
    return y >= 0 && static_cast<std::size_t>(y) < changedRows_.size()
        && changedRows_[static_cast<std::size_t>(y)] != 0;
}

void Picture::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Comes before the check for an empty rectangle, so even that creates the picture and
    // notifies. The corners may come in either order: (5, 1) and (2, 4) cover columns 2 to 4 and
    // rows 1 to 3.
    Touch();
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;
    // Fill whole row spans (this runs on every redraw), then the outline over them.
    const std::int32_t left = std::max(x1, 0);
    const std::int32_t right = std::min(x2, width_);
    const std::int32_t top = std::max(y1, 0);
    const std::int32_t bottom = std::min(y2, height_);
    if (left < right) {
        for (std::int32_t y = top; y < bottom; ++y) {
            Colour* const row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            // Compared with the unclipped corners, so an edge lying outside the picture is not
            // redrawn along its border.
            const bool edgeRow = y == y1 || y == y2 - 1;
            std::fill(row + left, row + right, edgeRow ? pen_ : brush_);
            changedRows_[static_cast<std::size_t>(y)] = 1;
        }
    }
    for (std::int32_t y = top; y < bottom; ++y) {
        Plot(x1, y, pen_);
        Plot(x2 - 1, y, pen_);
    }
}

void Picture::SetPixel(const std::int32_t x, const std::int32_t y, const Colour colour)
{
    Touch();
    Plot(x, y, colour);
}

void Picture::SetPixels(const std::int32_t x, const std::int32_t y, const Colour* const colours,
                        const std::int32_t count)
{
    // Pixel by pixel while a write could still notify the viewer; once a change
    // is pending, no further write can, and the rest goes in at once.
    std::int32_t n = 0;
    // If the handler calls ChangeSeen at once, changePending_ is false again and the loop carries
    // on pixel by pixel, notifying each time as SetPixel would.
    for (; n < count && !(changePending_ && Exists()); ++n)
        SetPixel(x + n, y, colours[n]);
    if (n == count || y < 0 || y >= height_)
        return;
    // 64-bit sums keep x + count from overflowing. With x = -3, n = 1, count = 10 and width 5,
    // first is 0 and end is 5, so colours[3] to colours[7] go into columns 0 to 4.
    const std::int64_t first = std::max<std::int64_t>(std::int64_t{x} + n, 0);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{x} + count, width_);
    if (first < end) {
        std::copy(colours + (first - x), colours + (end - x),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + first);
        changedRows_[static_cast<std::size_t>(y)] = 1;
    }
}

void Picture::MoveToEx(const std::int32_t x, const std::int32_t y)
{
    currentX_ = x;
    currentY_ = y;
}

void Picture::LineTo(const std::int32_t x, const std::int32_t y)
{
    Touch();
    // Bresenham from the current point; the end pixel is left out.
    std::int32_t px = currentX_;
    std::int32_t py = currentY_;
    const std::int32_t dx = std::abs(x - px);
    const std::int32_t dy = -std::abs(y - py);
    const std::int32_t sx = px < x ? 1 : -1;
    const std::int32_t sy = py < y ? 1 : -1;
    // err weighs the steps in x against those in y. From (0, 0) to (4, 2) it starts at 2 and the
    // plotted pixels are (0, 0), (1, 1), (2, 1) and (3, 2). Points outside the picture are walked
    // but not written, so clipping does not bend the line.
    std::int32_t err = dx + dy;
    while (px != x || py != y) {
        Plot(px, py, pen_);
        const std::int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    currentX_ = x;
    currentY_ = y;
}
