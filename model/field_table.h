// The sine terms of a field run, each computed once (for the designed picture,
// once for all runs).
//
// A term is sin(0.5 * sqrt(gap^2 + rowGap^2)) for a whole-number horizontal
// gap and row gap, so a run needs at most (largest gap + 1) x (row gaps) of
// them. Each row gap's terms are laid out along a signed index k so that a
// mirror point's terms for a run of consecutive columns are consecutive doubles
// (see field_kernel.h): entry k holds the term of gap -k for k <= 0 and of gap
// k - 1 for k >= 1, which is |trunc(column - mirror x)| for a mirror x between
// two whole columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class SineTable {
public:
    // Fills the table for row gaps 0..rowGaps-1 and at least the indices
    // kMin..kMax (kMin <= 0 < kMax). The storage is kept for the next Build.
    void Build(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax);

    // Entry k of a row gap is Row(rowGap)[k].
    const double* Row(const std::int32_t rowGap) const
    {
        return values_.get() - kMin_ + static_cast<std::ptrdiff_t>(rowGap) * stride_;
    }

    // The last Build's table and, where it was looked up from the sines of
    // the sums of squares, the sines it read (not the storage kept from larger
    // runs before).
    std::size_t Bytes() const { return (used_ + sinesUsed_) * sizeof(double); }

    // A term as the field defines it. Build arranges the same operations
    // differently; the tests hold the table and the sums against this.
    static double Term(std::int32_t gap, std::int32_t rowGap);

private:
    double* RowOf(const std::int32_t rowGap)
    {
        return values_.get() - kMin_ + static_cast<std::ptrdiff_t>(rowGap) * stride_;
    }

    // Each row gap's terms, in row order, with a sine per term.
    void BuildByRows(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax);
    // The rows looked up from one sine per distinct sum of squares (SineIndex),
    // taken once for all runs.
    void BuildBySums(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax);

    std::unique_ptr<double[]> values_; // every entry is written before it is read
    std::size_t size_ = 0;             // storage
    std::size_t used_ = 0;             // entries of the last Build
    std::ptrdiff_t stride_ = 0;
    std::int32_t kMin_ = 0;
    std::size_t sinesUsed_ = 0;        // BuildBySums: the sines it read
};
