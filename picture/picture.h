// The raster the scene and the field are drawn into, with the small set of
// pen-and-brush drawing operations the program uses.
#pragma once

#include "picture/colour.h"

#include <cstdint>
#include <functional>
#include <vector>

class Picture {
public:
    // The size is fixed; the pixels come into being, all white, at the first
    // drawing operation.
    Picture(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Exists() const { return !pixels_.empty(); }

    // Pixel rows top-down, Width() colours each; empty until the first drawing.
    const std::vector<Colour>& Pixels() const { return pixels_; }
    Colour Pixel(std::int32_t x, std::int32_t y) const;

    Colour PenColour() const { return pen_; }
    Colour BrushColour() const { return brush_; }

    void SetPenColour(Colour colour) { pen_ = colour; }
    void SetBrushColour(Colour colour) { brush_ = colour; }

    // Fills columns x1..x2-1 of rows y1..y2-1 with the brush and outlines them with the pen.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void SetPixel(std::int32_t x, std::int32_t y, Colour colour);
    // The same as SetPixel(x + n, y, colours[n]) for n = 0..count-1 in turn,
    // change notification included, without a call per pixel.
    void SetPixels(std::int32_t x, std::int32_t y, const Colour* colours, std::int32_t count);
    void MoveToEx(std::int32_t x, std::int32_t y);
    // Draws from the current point up to, but not including, (x, y).
    void LineTo(std::int32_t x, std::int32_t y);

    // A viewer is told once that the picture changed; it hears again only after
    // it has called ChangeSeen() (usually when it has painted the picture).
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    void ChangeSeen();
    // Whether a drawing operation wrote into row y since the last ChangeSeen(),
    // so that a viewer can bring only those rows up to date.
    bool RowChanged(std::int32_t y) const;

private:
    void Touch();
    void Plot(std::int32_t x, std::int32_t y, Colour colour);
    bool Inside(std::int32_t x, std::int32_t y) const;

    std::int32_t width_;
    std::int32_t height_;
    std::vector<Colour> pixels_;
    Colour pen_ = Black;
    Colour brush_ = White;
    std::int32_t currentX_ = 0;
    std::int32_t currentY_ = 0;
    std::function<void()> onChange_;
    bool changePending_ = false;
    std::vector<std::uint8_t> changedRows_; // by row, 1 where written since ChangeSeen()
};
