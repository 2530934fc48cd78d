/*
 * Computes the field directly, calling sin, sqrt and pow for each mirror row of each pixel, with
 * no table or plan. Each pixel between the mirrors sums the sines of half its distances to both,
 * and that sum scales the base colour. Only the upper rows are summed; each result is also written
 * to the row mirrored about the middle.
 */
#include "model/field_reference.h"
#include "picture/scene.h"

#include <cmath>
#include <cstdlib>

void ComputeFieldLiteral(ResonatorModel& model, Picture& picture, const RowProgress& progress)
{
    constexpr Colour base = White;
    const std::int32_t red = static_cast<std::int32_t>(base & 0xFF);
    const std::int32_t green = static_cast<std::int32_t>((base >> 8) & 0xFF);
    const std::int32_t blue = static_cast<std::int32_t>((base >> 16) & 0xFF);
    const std::int32_t h = model.Inputs().PictureHeight;

    // With h = 100 this covers rows 1 to 49 and, through h - 1 - i, rows 98 down to 50; rows 0 and
    // 99 are not set here.
    for (std::int32_t i = 1; i < h / 2; ++i) {
        const float rightEnd = RightMirrorX(model, i);
        std::int32_t x = static_cast<std::int32_t>(static_cast<double>(LeftMirrorX(model, i)) + 1.0);
        while (static_cast<double>(x) < static_cast<double>(rightEnd) - 1.0) {
            double sum = 0.0;
            for (std::int32_t j = 1; j <= h - 1; ++j) {
                // The cast drops the fraction before abs, so column 10 against a mirror at 3.4 has
                // gap 6, not 6.6.
                const std::int32_t leftGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(x) - static_cast<double>(LeftMirrorX(model, j))));
                const std::int32_t rightGap = std::abs(
                    static_cast<std::int32_t>(static_cast<double>(RightMirrorX(model, j)) - static_cast<double>(x)));
                const std::int32_t rowGap = std::abs(i - j);
                const double leftTerm = std::sin(0.5
                                                 * std::sqrt(std::pow(static_cast<double>(leftGap), 2.0)
                                                             + std::pow(static_cast<double>(rowGap), 2.0)));
                const double rightTerm = std::sin(0.5
                                                  * std::sqrt(std::pow(static_cast<double>(rightGap), 2.0)
                                                              + std::pow(static_cast<double>(rowGap), 2.0)));
                // Keep this grouping: floating-point addition is not associative, and the kernel's
                // sums add in the same order.
                sum = (sum + leftTerm) + rightTerm;
            }
            // The 2(h - 1) sines keep the quotient within -1 to 1, so w stays within 0 to 1; a sum
            // of 0 gives 0.5.
            const float w = static_cast<float>((sum / static_cast<double>(2 * h) + 1.0) * 0.5);
            const std::int32_t redLevel = static_cast<std::int32_t>(static_cast<double>(red) * static_cast<double>(w));
            const std::int32_t greenLevel = static_cast<std::int32_t>(static_cast<double>(green)
                                                                      * static_cast<double>(w));
            const std::int32_t blueLevel = static_cast<std::int32_t>(static_cast<double>(blue)
                                                                     * static_cast<double>(w));
            const Colour colour = static_cast<Colour>(redLevel & 0xFF) | (static_cast<Colour>(greenLevel & 0xFF) << 8)
                                | (static_cast<Colour>(blueLevel & 0xFF) << 16);
            picture.SetPixel(x, i, colour);
            picture.SetPixel(x, h - 1 - i, colour);
            ++x;
        }
        // Only half the rows are looped over, hence 200: row 25 of h = 100 reports 50.
        if (progress)
            progress(static_cast<std::int32_t>(static_cast<double>(i) / static_cast<double>(h) * 200.0));
    }
    UpdateRadiiAndMarkers(model, picture);
}
