#include "model/field_table.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

namespace {

// out[n] = 0.5 * sqrt(g^2 + r2) for g = first + n, two at a time.
void SineArguments(double* const out, const std::int32_t first, const std::int32_t count, const double r2)
{
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d rowSquare = _mm_set1_pd(r2);
    std::int32_t n = 0;
    for (; n + 1 < count; n += 2) {
        const __m128d g = _mm_set_pd(static_cast<double>(first + n + 1), static_cast<double>(first + n));
        _mm_storeu_pd(out + n, _mm_mul_pd(half, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(g, g), rowSquare))));
    }
    for (; n < count; ++n) {
        const auto g = static_cast<double>(first + n);
        out[n] = 0.5 * std::sqrt(g * g + r2);
    }
}

} // namespace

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

    // Each row gap's own terms (gap >= row gap; every gap once the row gap
    // reaches kMax) first get their sine's argument, exactly as Term computes
    // it (squares of whole numbers, their sum and the square root are exact or
    // correctly rounded either way), two at a time, then the sines in a tight
    // loop.
    for (std::int32_t r = 0; r < rowGaps; ++r) {
        double* const row = RowOf(r);
        const double r2 = static_cast<double>(r) * static_cast<double>(r);
        const std::int32_t first = r < kMax ? r : 0;
        SineArguments(row + first + 1, first, kMax - first, r2);
        for (std::int32_t g = first; g < kMax; ++g)
            row[g + 1] = std::sin(row[g + 1]);
        // Row gap g > r has this term at gap r (the same sum of squares, so
        // the same bits); its own pass starts at gap g and leaves it alone.
        if (r < kMax) {
            for (std::int32_t g = r + 1; g < rowGaps && g < kMax; ++g)
                RowOf(g)[r + 1] = row[g + 1];
        }
        for (std::int32_t k = 0; k >= kMin; --k)
            row[k] = row[1 - k];
    }
}
