/*
 * Turns field sums into grey pixels, one at a time or several side by side. FieldColours and
 * FrameColours pass their work to RunOn, which runs it for the chosen vector path; full blocks go
 * through StoreColours and the rest through FieldColour. Both must keep the same order of
 * operations and the same roundings, or a pixel's colour could depend on the path and on its place
 * in the row.
 */
#include "model/field_colour.h"

#include "model/lanes.h"

namespace {

constexpr Colour Base = White;
// One level serves all three channels.
static_assert(RedOf(Base) == GreenOf(Base) && GreenOf(Base) == BlueOf(Base));

// The scalar steps of FieldColour for N sums side by side, stored to colours[0..N-1].
template <int N>
[[gnu::always_inline]] inline void StoreColours(const typename Lanes<N>::Double sum, const double twoH,
                                                Colour* const colours)
{
    using D = typename Lanes<N>::Double;
    using F = typename Lanes<N>::Float;
    using I = typename Lanes<N>::Int32;
    // The narrowing to float is part of the result, as in FieldColour; staying in double could
    // change a level after truncation.
    const F w = __builtin_convertvector((sum / twoH + 1.0) * 0.5, F);
    const D scaled = static_cast<double>(RedOf(Base)) * __builtin_convertvector(w, D);
    // The conversion truncates toward zero, and the mask keeps the low eight bits, so a level of
    // 256 would wrap to 0 rather than stop at 255.
    const I level = __builtin_convertvector(scaled, I) & 0xFF;
    // One level fills all three channels, which holds only for a grey base; the static_assert
    // above guards that.
    const I colour = level | (level << 8) | (level << 16);
    __builtin_memcpy(colours, &colour, sizeof(I));
}

struct ColourWork {
    template <VectorPath P>
    [[gnu::always_inline]] static void Run(const double* const sums, const std::int32_t count,
                                           const std::int32_t height, Colour* const colours)
    {
        constexpr int N = ShapeOf(P).lanes;
        using D = typename Lanes<N>::Double;
        const auto twoH = static_cast<double>(2 * height);
        std::int32_t n = 0;
        // Only full blocks are loaded and stored, so nothing past count is touched: with 4 lanes
        // and a count of 10, two blocks cover 0 to 7 and the loop below does 8 and 9.
        for (; n + N <= count; n += N)
            StoreColours<N>(lanes::Load<D>(sums + n), twoH, colours + n);
        for (; n < count; ++n)
            colours[n] = FieldColour(sums[n], height);
    }
};

// The same for the frame's blend of two sums; the two products are rounded
// each (the build contracts nothing into a fused multiply-add).
struct FrameWork {
    template <VectorPath P>
    [[gnu::always_inline]] static void Run(const double* const sines, const double* const cosines,
                                           const std::int32_t count, const std::int32_t height, const double cosPhi,
                                           const double sinPhi, Colour* const colours)
    {
        constexpr int N = ShapeOf(P).lanes;
        using D = typename Lanes<N>::Double;
        const auto twoH = static_cast<double>(2 * height);
        std::int32_t n = 0;
        for (; n + N <= count; n += N) {
            const D s = lanes::Load<D>(sines + n);
            const D c = lanes::Load<D>(cosines + n);
            // With cosPhi 1 and sinPhi 0 the blend is the sine sum itself, so that frame matches
            // the still field.
            StoreColours<N>(s * cosPhi - c * sinPhi, twoH, colours + n);
        }
        for (; n < count; ++n)
            colours[n] = FieldColour(sines[n] * cosPhi - cosines[n] * sinPhi, height);
    }
};

} // namespace

// Sums from -2H to 2H map to w from 0 to 1. For height 150 and sum 150, w is (0.5 + 1) * 0.5 =
// 0.75, and a channel of 255 becomes 191.25, cut to 191.
Colour FieldColour(const double sum, const std::int32_t height)
{
    const auto red = static_cast<std::int32_t>(RedOf(Base));
    const auto green = static_cast<std::int32_t>(GreenOf(Base));
    const auto blue = static_cast<std::int32_t>(BlueOf(Base));
    const auto w = static_cast<float>((sum / static_cast<double>(2 * height) + 1.0) * 0.5);
    const auto redLevel = static_cast<std::int32_t>(static_cast<double>(red) * static_cast<double>(w));
    const auto greenLevel = static_cast<std::int32_t>(static_cast<double>(green) * static_cast<double>(w));
    const auto blueLevel = static_cast<std::int32_t>(static_cast<double>(blue) * static_cast<double>(w));
    return static_cast<Colour>(redLevel & 0xFF) | (static_cast<Colour>(greenLevel & 0xFF) << 8)
         | (static_cast<Colour>(blueLevel & 0xFF) << 16);
}

void FieldColours(const VectorPath path, const double* const sums, const std::int32_t count, const std::int32_t height,
                  Colour* const colours)
{
    RunOn<ColourWork>(path, sums, count, height, colours);
}

void FrameColours(const VectorPath path, const double* const sines, const double* const cosines,
                  const std::int32_t count, const std::int32_t height, const double cosPhi, const double sinPhi,
                  Colour* const colours)
{
    RunOn<FrameWork>(path, sines, cosines, count, height, cosPhi, sinPhi, colours);
}
