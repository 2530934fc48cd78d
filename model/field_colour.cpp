#include "model/field_colour.h"

#pragma GCC diagnostic ignored "-Wpsabi" // vectors pass only between always-inlined helpers

namespace {

constexpr Colour Base = White;
// One level serves all three channels.
static_assert(RedOf(Base) == GreenOf(Base) && GreenOf(Base) == BlueOf(Base));

// N doubles, and as many floats and 32-bit integers. (Spelled out per N:
// GCC does not take a vector size that depends on a template parameter.)
template <int N> struct Vectors;
template <> struct Vectors<2> {
    using Double = double __attribute__((vector_size(16)));
    using Float = float __attribute__((vector_size(8)));
    using Int = std::int32_t __attribute__((vector_size(8)));
};
template <> struct Vectors<4> {
    using Double = double __attribute__((vector_size(32)));
    using Float = float __attribute__((vector_size(16)));
    using Int = std::int32_t __attribute__((vector_size(16)));
};
template <> struct Vectors<8> {
    using Double = double __attribute__((vector_size(64)));
    using Float = float __attribute__((vector_size(32)));
    using Int = std::int32_t __attribute__((vector_size(32)));
};

// The scalar steps of FieldColour, N pixels side by side.
template <int N>
[[gnu::always_inline]] inline void ColoursOf(const double* const sums, const std::int32_t count,
                                             const std::int32_t height, Colour* const colours)
{
    const auto twoH = static_cast<double>(2 * height);
    using D = typename Vectors<N>::Double;
    using F = typename Vectors<N>::Float;
    using I = typename Vectors<N>::Int;
    std::int32_t n = 0;
    for (; n + N <= count; n += N) {
        D sum;
        __builtin_memcpy(&sum, sums + n, sizeof(D));
        const F w = __builtin_convertvector((sum / twoH + 1.0) * 0.5, F);
        const D scaled = static_cast<double>(RedOf(Base)) * __builtin_convertvector(w, D);
        const I level = __builtin_convertvector(scaled, I) & 0xFF;
        const I colour = level | (level << 8) | (level << 16);
        __builtin_memcpy(colours + n, &colour, sizeof(I));
    }
    for (; n < count; ++n)
        colours[n] = FieldColour(sums[n], height);
}

void ColoursBaseline(const double* const sums, const std::int32_t count, const std::int32_t height, Colour* const colours)
{
    ColoursOf<2>(sums, count, height, colours);
}

__attribute__((target("avx2"))) void ColoursAvx2(const double* const sums, const std::int32_t count,
                                                 const std::int32_t height, Colour* const colours)
{
    ColoursOf<4>(sums, count, height, colours);
}

__attribute__((target("avx512f"))) void ColoursAvx512(const double* const sums, const std::int32_t count,
                                                      const std::int32_t height, Colour* const colours)
{
    ColoursOf<8>(sums, count, height, colours);
}

} // namespace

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

void FieldColours(const VectorPath path, const double* const sums, const std::int32_t count,
                  const std::int32_t height, Colour* const colours)
{
    switch (path) {
    case VectorPath::Avx512:
        ColoursAvx512(sums, count, height, colours);
        return;
    case VectorPath::Avx2:
        ColoursAvx2(sums, count, height, colours);
        return;
    case VectorPath::Baseline:
        break;
    }
    ColoursBaseline(sums, count, height, colours);
}
