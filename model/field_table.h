// The sine terms of a field run, each computed once (for the designed picture,
// once for all runs), and where asked the cosine terms of the same arguments
// beside them.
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

// Which terms a table holds.
enum class TableTerms { Sines, SinesAndCosines };

class SineTable {
public:
    // Fills the table for row gaps 0..rowGaps-1 and at least the indices
    // kMin..kMax (kMin <= 0 < kMax). The storage is kept for the next Build.
    void Build(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax, TableTerms terms = TableTerms::Sines);

    // Entry k of a row gap is Row(rowGap)[k].
    const double* Row(const std::int32_t rowGap) const
    {
        return values_.get() - kMin_ + static_cast<std::ptrdiff_t>(rowGap) * stride_;
    }
    // With TableTerms::SinesAndCosines: the cosine of the argument whose sine
    // is Row(rowGap)[k] is Row(rowGap)[k + CosineGap()], so that one index
    // serves both.
    std::ptrdiff_t CosineGap() const { return cosineGap_; }

    // The last Build's table and, where it was looked up from the sines of
    // the sums of squares, the sines it read (not the storage kept from larger
    // runs before).
    std::size_t Bytes() const { return (used_ + sinesUsed_) * sizeof(double); }

    // A term as the field defines it. Build arranges the same operations
    // differently; the tests hold the table and the sums against this.
    static double Term(std::int32_t gap, std::int32_t rowGap);
    // The cosine of the same argument.
    static double CosineTerm(std::int32_t gap, std::int32_t rowGap);

private:
    double* RowOf(const std::int32_t rowGap)
    {
        return values_.get() - kMin_ + static_cast<std::ptrdiff_t>(rowGap) * stride_;
    }

    // Each row gap's terms, in row order, with a sine (and a cosine) per term.
    void BuildByRows(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax, bool cosines);
    // The rows looked up from one sine (and cosine) per distinct sum of
    // squares (SineIndex), taken once for all runs.
    void BuildBySums(std::int32_t rowGaps, std::int32_t kMin, std::int32_t kMax, bool cosines);

    std::unique_ptr<double[]> values_; // every entry is written before it is read
    std::size_t size_ = 0;             // storage
    std::size_t used_ = 0;             // entries of the last Build
    std::ptrdiff_t stride_ = 0;
    std::ptrdiff_t cosineGap_ = 0; // the cosine rows follow the sine rows
    std::int32_t kMin_ = 0;
    std::size_t sinesUsed_ = 0; // BuildBySums: the sines (and cosines) it read
};
