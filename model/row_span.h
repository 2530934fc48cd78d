// The columns a row of the field (and of the light) fills between the mirrors.
#pragma once

#include <cstdint>

// Columns begin..end-1 of one row; end == begin when the row has none.
struct Span {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// From trunc(left + 1) while the column is less than right - 1, for the
// mirrors' columns on the row.
Span RowSpan(float left, float right);
