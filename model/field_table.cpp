#include "model/field_table.h"

#include "model/lanes.h"
#include "model/sine_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace {

using Pair = Lanes<2>::Double;

// out[n] = 0.5 * sqrt(g^2 + r2) for g = first + n, two at a time.
void SineArguments(double* const out, const std::int32_t first, const std::int32_t count, const double r2)
{
    std::int32_t n = 0;
    for (; n + 1 < count; n += 2) {
        const Pair g{static_cast<double>(first + n), static_cast<double>(first + n + 1)};
        lanes::Store(out + n, 0.5 * lanes::Sqrt(g * g + r2));
    }
    for (; n < count; ++n) {
        const auto g = static_cast<double>(first + n);
        out[n] = 0.5 * std::sqrt(g * g + r2);
    }
}

// out[i] = 0.5 * sqrt(sums[i]), two at a time.
void SumArguments(double* const out, const std::uint32_t* const sums, const std::size_t count)
{
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const Pair n{static_cast<double>(sums[i]), static_cast<double>(sums[i + 1])};
        lanes::Store(out + i, 0.5 * lanes::Sqrt(n));
    }
    for (; i < count; ++i)
        out[i] = 0.5 * std::sqrt(static_cast<double>(sums[i]));
}

// f(0.5 * sqrt(n)) for every sum n of the index, in its order. The argument
// of a sum n is 0.5 * sqrt(n), exactly as Term computes it (n is the exact sum
// of the two squares); ascending arguments also keep the branches inside sin
// and cos predictable.
template <typename F> std::vector<double> OfSums(F f)
{
    const std::span<const std::uint32_t> all = SineIndex::Sums();
    std::vector<double> s(all.size());
    SumArguments(s.data(), all.data(), all.size());
    for (double& x : s)
        x = f(x);
    return s;
}

// They do not depend on the settings, so they are taken once, on the first
// run that needs them, and every later run only looks its terms up. The
// cosines only for the first run that needs them: the still field never does.
const std::vector<double>& SinesOfSums()
{
    static const std::vector<double> sines = OfSums([](const double x) { return std::sin(x); });
    return sines;
}

const std::vector<double>& CosinesOfSums()
{
    static const std::vector<double> cosines = OfSums([](const double x) { return std::cos(x); });
    return cosines;
}

// Entries k <= 0 hold the term of gap -k, which entry 1 - k holds too.
void MirrorEntries(double* const row, const std::int32_t kMin)
{
    for (std::int32_t k = 0; k >= kMin; --k)
        row[k] = row[1 - k];
}

} // namespace

double SineTable::Term(const std::int32_t gap, const std::int32_t rowGap)
{
    return std::sin(0.5
                    * std::sqrt(std::pow(static_cast<double>(gap), 2.0) + std::pow(static_cast<double>(rowGap), 2.0)));
}

double SineTable::CosineTerm(const std::int32_t gap, const std::int32_t rowGap)
{
    return std::cos(0.5
                    * std::sqrt(std::pow(static_cast<double>(gap), 2.0) + std::pow(static_cast<double>(rowGap), 2.0)));
}

void SineTable::Build(const std::int32_t rowGaps, const std::int32_t kMin, std::int32_t kMax, const TableTerms terms)
{
    kMax = std::max(kMax, 1 - kMin); // every gap's term is first stored at k = gap + 1
    kMin_ = kMin;
    stride_ = static_cast<std::ptrdiff_t>(kMax) - kMin + 1;
    const bool cosines = terms == TableTerms::SinesAndCosines;
    const std::size_t rows = static_cast<std::size_t>(rowGaps) * static_cast<std::size_t>(stride_);
    const std::size_t size = cosines ? 2 * rows : rows;
    cosineGap_ = cosines ? static_cast<std::ptrdiff_t>(rows) : 0;
    if (size > size_)
        values_.reset(new double[size]);
    size_ = std::max(size, size_);
    used_ = size;
    sinesUsed_ = 0;
    if (rowGaps == SineIndex::RowGaps && kMax <= SineIndex::Gaps)
        BuildBySums(rowGaps, kMin, kMax, cosines);
    else
        BuildByRows(rowGaps, kMin, kMax, cosines);
}

void SineTable::BuildBySums(const std::int32_t rowGaps, const std::int32_t kMin, const std::int32_t kMax,
                            const bool cosines)
{
    // The sums the run's gaps 0..kMax-1 reach all lie in the prefix of the
    // ascending list up to the largest of them (which also holds a few sums
    // that only wider gaps reach).
    const auto largest = static_cast<std::uint32_t>((kMax - 1) * (kMax - 1) + (rowGaps - 1) * (rowGaps - 1));
    const std::span<const std::uint32_t> all = SineIndex::Sums();
    const auto count = static_cast<std::size_t>(std::upper_bound(all.begin(), all.end(), largest) - all.begin());
    sinesUsed_ = cosines ? 2 * count : count;
    const std::uint16_t* const ids = SineIndex::Ids().data();
    const auto lookUp = [&](const std::vector<double>& ofSums, const std::ptrdiff_t gap) {
        const double* const values = ofSums.data();
        for (std::int32_t r = 0; r < rowGaps; ++r) {
            double* const row = RowOf(r) + gap;
            const std::uint16_t* const idOfGap = ids + static_cast<std::ptrdiff_t>(r) * SineIndex::Gaps;
            for (std::int32_t k = 1; k <= kMax; ++k)
                row[k] = values[idOfGap[k - 1]];
            MirrorEntries(row, kMin);
        }
    };
    lookUp(SinesOfSums(), 0);
    if (cosines)
        lookUp(CosinesOfSums(), cosineGap_);
}

void SineTable::BuildByRows(const std::int32_t rowGaps, const std::int32_t kMin, const std::int32_t kMax,
                            const bool cosines)
{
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
        if (cosines) {
            double* const cosineRow = row + cosineGap_;
            for (std::int32_t g = first; g < kMax; ++g) {
                const double argument = row[g + 1];
                row[g + 1] = std::sin(argument);
                cosineRow[g + 1] = std::cos(argument);
            }
        } else {
            for (std::int32_t g = first; g < kMax; ++g)
                row[g + 1] = std::sin(row[g + 1]);
        }
        // Row gap g > r has this term at gap r (the same sum of squares, so
        // the same bits); its own pass starts at gap g and leaves it alone.
        if (r < kMax) {
            for (std::int32_t g = r + 1; g < rowGaps && g < kMax; ++g) {
                RowOf(g)[r + 1] = row[g + 1];
                if (cosines)
                    RowOf(g)[r + 1 + cosineGap_] = row[g + 1 + cosineGap_];
            }
        }
        MirrorEntries(row, kMin);
        if (cosines)
            MirrorEntries(row + cosineGap_, kMin);
    }
}
