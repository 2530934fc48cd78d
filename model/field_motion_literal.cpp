/*
 * Sums, for each computed pixel of the upper rows, the sines and cosines of half its distance to
 * the points of both mirrors, then blends the two sums at a phase into grey levels. FieldSums
 * carries the result between the two steps: its rows say which columns were computed and where
 * they start in the arrays. The sums do not depend on the phase, so one set, computed first,
 * serves every frame.
 */
#include "model/field_colour.h"
#include "model/field_reference.h"
#include "picture/scene.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

// The step-by-step field with the cosine sum beside the sine sum: every mirror
// column and every term evaluated afresh for each pixel, as the still field's
// reference does.

void ComputeFieldSumsLiteral(ResonatorModel& model, FieldSums& sums)
{
    const std::int32_t h = model.Inputs().PictureHeight;
    sums.width = model.Inputs().PictureWidth;
    sums.height = h;
    sums.rows.clear();
    sums.sine.clear();
    sums.cosine.clear();
    for (std::int32_t i = 1; i < h / 2; ++i) {
        const float rightEnd = RightMirrorX(model, i);
        // With mirrors at 10.3 and 20.5 the columns run from trunc(11.3) = 11 to 19, the last one
        // below 19.5.
        const auto begin = static_cast<std::int32_t>(static_cast<double>(LeftMirrorX(model, i)) + 1.0);
        // The offset is taken before the row's first push, so rows lie packed here, without the
        // pitch of the fast run; compare the two through their offsets.
        FieldSums::Row row{begin, begin, sums.sine.size()};
        for (std::int32_t x = begin; static_cast<double>(x) < static_cast<double>(rightEnd) - 1.0; ++x) {
            double sine = 0.0;
            double cosine = 0.0;
            for (std::int32_t j = 1; j <= h - 1; ++j) {
                // The gap is cut towards zero before its sign is dropped: column 12 and a mirror
                // at 10.3 give 1, not 2.
                const std::int32_t leftGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(x) - static_cast<double>(LeftMirrorX(model, j))));
                const std::int32_t rightGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(RightMirrorX(model, j)) - static_cast<double>(x)));
                const std::int32_t rowGap = std::abs(i - j);
                const double leftArgument = 0.5
                                          * std::sqrt(std::pow(static_cast<double>(leftGap), 2.0)
                                                      + std::pow(static_cast<double>(rowGap), 2.0));
                const double rightArgument = 0.5
                                           * std::sqrt(std::pow(static_cast<double>(rightGap), 2.0)
                                                       + std::pow(static_cast<double>(rowGap), 2.0));
                // Left before right, j ascending: floating-point addition in another order can
                // change the last bits.
                sine = (sine + std::sin(leftArgument)) + std::sin(rightArgument);
                cosine = (cosine + std::cos(leftArgument)) + std::cos(rightArgument);
            }
            sums.sine.push_back(sine);
            sums.cosine.push_back(cosine);
            // Moves only with a stored column, so a row without any keeps end == begin.
            row.end = x + 1;
        }
        sums.rows.push_back(row);
    }
}

void DrawFieldFrameLiteral(ResonatorModel& model, const FieldSums& sums, const std::int32_t degrees, Picture& picture)
{
    const PhaseFactors phase = PhaseOf(degrees);
    // Phase and size are both checked before the first pixel is set, so a refused call leaves the
    // picture unchanged.
    if (sums.width != picture.Width() || sums.height != picture.Height())
        throw std::invalid_argument("the field sums are for another picture size");
    const std::int32_t h = sums.height;
    for (std::int32_t i = 1; i < h / 2; ++i) {
        const FieldSums::Row& row = sums.rows.at(static_cast<std::size_t>(i - 1));
        for (std::int32_t x = row.begin; x < row.end; ++x) {
            const std::size_t at = row.offset + static_cast<std::size_t>(x - row.begin);
            const double sineTerm = sums.sine.at(at) * phase.cos;
            const double cosineTerm = sums.cosine.at(at) * phase.sin;
            const double sum = sineTerm - cosineTerm;
            // The grey level as the still field makes it from its sum.
            const Colour colour = FieldColour(sum, h);
            picture.SetPixel(x, i, colour);
            // For h = 10, rows 1..4 land on 8..5; an odd h leaves its middle row unwritten.
            picture.SetPixel(x, h - 1 - i, colour);
        }
    }
    UpdateRadiiAndMarkers(model, picture);
}
