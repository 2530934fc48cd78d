#include "model/field_table.h"

#include <algorithm>
#include <cmath>

double SineTable::Term(const std::int32_t gap, const std::int32_t rowGap)
{
    return std::sin(0.5 * std::sqrt(std::pow(static_cast<double>(gap), 2.0)
                                    + std::pow(static_cast<double>(rowGap), 2.0)));
}

void SineTable::Build(const std::int32_t rowGaps, const std::int32_t kMin, std::int32_t kMax)
{
    kMax = std::max(kMax, 1 - kMin); // every gap's term is first stored at k = gap + 1
    kMin_ = kMin;
    stride_ = static_cast<std::ptrdiff_t>(kMax) - kMin + 1;
    const std::size_t size = static_cast<std::size_t>(rowGaps) * static_cast<std::size_t>(stride_);
    if (size > size_)
        values_.reset(new double[size]);
    size_ = std::max(size, size_);

    // Row gaps in increasing order: a gap below the row gap has its term already,
    // in the row of that gap (the same sum of squares, so the same bits).
    for (std::int32_t r = 0; r < rowGaps; ++r) {
        double* const row = RowOf(r);
        std::int32_t g = 0;
        for (; g < r && r < kMax; ++g)
            row[g + 1] = RowOf(g)[r + 1];
        for (; g < kMax; ++g)
            row[g + 1] = Term(g, r);
        for (std::int32_t k = 0; k >= kMin; --k)
            row[k] = row[1 - k];
    }
}
