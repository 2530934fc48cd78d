#pragma once

#include <cstdint>

// A pixel colour laid out 0x00BBGGRR: red in the low byte, the top byte 0.
using Colour = std::uint32_t;

inline constexpr Colour Black = 0x000000;
inline constexpr Colour White = 0xFFFFFF;
inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour Green = 0x008000;

constexpr std::uint8_t RedOf(const Colour c)
{
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(const Colour c)
{
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(const Colour c)
{
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
