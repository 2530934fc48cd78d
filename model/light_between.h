// The standing wave between the two mirrors: for the light on the mirrors at
// one moment, the wave leaving the left mirror (F) and the one leaving the
// right mirror (B), each carried by the paraxial Huygens integral from its
// vertex plane, and their sum's time-averaged intensity I = |E|^2 at whole
// pixels.
#pragma once

#include "model/fox_li.h"

#include <cstdint>
#include <vector>

// I at the columns firstColumn .. firstColumn + columns - 1 and the rows
// 1 .. height - 2 of the picture (rows 0 and height - 1 hold 0).
struct LightColumns {
    std::int32_t firstColumn = 0;
    std::int32_t columns = 0;
    std::int32_t height = 0;
    std::vector<double> intensity; // by column, then row

    double At(const std::int32_t column, const std::int32_t row) const
    {
        return intensity[static_cast<std::size_t>((column - firstColumn) * height + row)];
    }
};

// Where the columns lie: the left vertex's column, from which z counts, and
// the columns asked for. Every column must lie strictly between the vertex
// planes (0 < z < L); throws std::invalid_argument otherwise.
struct ColumnRange {
    std::int32_t leftVertex = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0; // one past the last
};

// E = F(z, x) e^(-i k z) + B(L - z, x) e^(-i k (2 L - z)) at x = axis - row,
// z = column - leftVertex, with F(z, x) = sqrt(i k / (2 pi z)) times the
// integral over the left mirror of U1(x') exp(-i k (x - x')^2 / (2 z)), U1 the
// left field times exp(i k x'^2 / (2 R1)), and B the same from the right
// mirror. Each integral is a sum over a regular grid of the aperture, fine
// enough for the column's fastest phase change, with Gregory's correction at
// the aperture's edge.
LightColumns LightBetweenMirrors(const ResonatorLight& light, const MirrorLight& moment, const ColumnRange& range);
