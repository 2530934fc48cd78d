// Vectors of N doubles (and as many floats, 32-bit and 64-bit integers) with
// element-wise IEEE arithmetic, for the field's vector paths. They are the
// compiler's generic vectors: the calling function's target decides the
// registers (SSE2, AVX2, AVX-512 on x86-64, NEON on ARM, 128-bit SIMD in
// WebAssembly), while every lane rounds exactly like the scalar code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// The helpers here and in the files that include this one return vectors by
// value (and some take them so). They are always inlined into the functions
// compiled for one instruction set, so no call ever passes a vector under the
// default target's conventions, which the compilers warn about all the same.
#pragma GCC diagnostic ignored "-Wpsabi"

// Spelled out per N: GCC takes no vector size that depends on a template
// parameter.
template <int N> struct Lanes;
template <> struct Lanes<2> {
    using Double = double __attribute__((vector_size(16)));
    using Float = float __attribute__((vector_size(8)));
    using Int32 = std::int32_t __attribute__((vector_size(8)));
    using Index = long long __attribute__((vector_size(16)));
};
template <> struct Lanes<4> {
    using Double = double __attribute__((vector_size(32)));
    using Float = float __attribute__((vector_size(16)));
    using Int32 = std::int32_t __attribute__((vector_size(16)));
    using Index = long long __attribute__((vector_size(32)));
};
template <> struct Lanes<8> {
    using Double = double __attribute__((vector_size(64)));
    using Float = float __attribute__((vector_size(32)));
    using Int32 = std::int32_t __attribute__((vector_size(32)));
    using Index = long long __attribute__((vector_size(64)));
};

namespace lanes {

template <typename V> constexpr int CountOf = static_cast<int>(sizeof(V) / sizeof(double));

template <typename V> [[gnu::always_inline]] inline V Load(const double* const from)
{
    V v;
    __builtin_memcpy(&v, from, sizeof(V));
    return v;
}

template <typename V> [[gnu::always_inline]] inline void Store(double* const to, const V& v)
{
    __builtin_memcpy(to, &v, sizeof(V));
}

// Lane l holds first + l.
template <typename V, std::size_t... L>
[[gnu::always_inline]] inline typename Lanes<CountOf<V>>::Index Ascending(const long long first,
                                                                          std::index_sequence<L...>)
{
    return typename Lanes<CountOf<V>>::Index{first + static_cast<long long>(L)...};
}
template <typename V> [[gnu::always_inline]] inline typename Lanes<CountOf<V>>::Index Ascending(const long long first)
{
    return Ascending<V>(first, std::make_index_sequence<CountOf<V>>{});
}

template <typename V, std::size_t... L>
[[gnu::always_inline]] inline V SplatFirst(const V& v, std::index_sequence<L...>)
{
    return __builtin_shufflevector(v, v, (static_cast<void>(L), 0)...);
}
// Every lane v's lane 0: one broadcast. (Built from a vector, not a double:
// given the double, GCC makes twice the code of the whole kernel, measured.)
template <typename V> [[gnu::always_inline]] inline V SplatFirst(const V& v)
{
    return SplatFirst(v, std::make_index_sequence<CountOf<V>>{});
}

template <typename V, std::size_t... L> [[gnu::always_inline]] inline V Reversed(const V& v, std::index_sequence<L...>)
{
    return __builtin_shufflevector(v, v, (sizeof...(L) - 1 - L)...);
}
// The lanes in reverse order.
template <typename V> [[gnu::always_inline]] inline V Reversed(const V& v)
{
    return Reversed(v, std::make_index_sequence<CountOf<V>>{});
}

template <typename V, std::size_t... L>
[[gnu::always_inline]] inline V OneUp(const V& kept, const V& fresh, std::index_sequence<L...>)
{
    return __builtin_shufflevector(kept, fresh, (L == 0 ? sizeof...(L) : L - 1)...);
}
// Lane l from kept's lane l - 1; lane 0 from fresh's lane 0.
template <typename V> [[gnu::always_inline]] inline V OneUp(const V& kept, const V& fresh)
{
    return OneUp(kept, fresh, std::make_index_sequence<CountOf<V>>{});
}

template <typename V, std::size_t... L>
[[gnu::always_inline]] inline V OneDown(const V& kept, const V& fresh, std::index_sequence<L...>)
{
    return __builtin_shufflevector(kept, fresh, (L + 1 == sizeof...(L) ? 2 * sizeof...(L) - 1 : L + 1)...);
}
// Lane l from kept's lane l + 1; the top lane from fresh's top lane.
template <typename V> [[gnu::always_inline]] inline V OneDown(const V& kept, const V& fresh)
{
    return OneDown(kept, fresh, std::make_index_sequence<CountOf<V>>{});
}

// The correctly rounded square root of each lane: one instruction where the
// processor has it, the scalar root per lane elsewhere, the same bits either way.
[[gnu::always_inline]] inline Lanes<2>::Double Sqrt(const Lanes<2>::Double v)
{
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Lanes<2>::Double>(wasm_f64x2_sqrt(reinterpret_cast<v128_t>(v)));
#else
    return Lanes<2>::Double{__builtin_sqrt(v[0]), __builtin_sqrt(v[1])};
#endif
}

} // namespace lanes
