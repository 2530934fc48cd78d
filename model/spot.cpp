#include "model/spot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

// Hk(u) for k already checked to lie in 0 .. 3. It cannot throw, so a loop
// over the pixels calls it directly, with no unwinding set up around each
// call (which WebAssembly's exceptions in JavaScript make a round trip).
double CheckedHermite(const int k, const double u) noexcept
{
    switch (k) {
    case 0:
        return 1.0;
    case 1:
        return 2.0 * u;
    case 2:
        return 4.0 * u * u - 2.0;
    default:
        return 8.0 * u * u * u - 12.0 * u;
    }
}

void CheckTemIndex(const int k)
{
    if (k < 0 || k > MaxTemIndex)
        throw std::invalid_argument("TEM index " + std::to_string(k) + " lies outside 0 to 3");
}

void CheckTem(const TemIndices tem)
{
    CheckTemIndex(tem.m);
    CheckTemIndex(tem.n);
}

double CheckedIntensity(const TemIndices tem, const double w, const double x, const double y) noexcept
{
    const double hx = CheckedHermite(tem.m, std::numbers::sqrt2 * x / w);
    const double hy = CheckedHermite(tem.n, std::numbers::sqrt2 * y / w);
    return hx * hx * hy * hy * std::exp(-2.0 * (x * x + y * y) / (w * w));
}

} // namespace

double Hermite(const int k, const double u)
{
    CheckTemIndex(k);
    return CheckedHermite(k, u);
}

double SpotIntensity(const TemIndices tem, const double w, const double x, const double y)
{
    CheckTem(tem);
    return CheckedIntensity(tem, w, x, y);
}

std::vector<std::int16_t> SpotLevels(const std::int32_t size, const double w, const TemIndices tem)
{
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    const double half = static_cast<double>(size) / 2.0;
    CheckTem(tem);
    std::vector<double> intensity(count, -1.0);
    // The picture is symmetric about both its middle lines, so a quarter is
    // enough; each value is copied to its mirror images.
    const std::int32_t quarter = (size + 1) / 2;
    double largest = 0.0;
    for (std::int32_t j = 0; j < quarter; ++j) {
        const double y = half - (static_cast<double>(j) + 0.5);
        for (std::int32_t i = 0; i < quarter; ++i) {
            const double x = static_cast<double>(i) + 0.5 - half;
            if (x * x + y * y > half * half)
                continue;
            const double value = CheckedIntensity(tem, w, x, y);
            largest = std::max(largest, value);
            const std::size_t row = static_cast<std::size_t>(j) * size;
            const std::size_t mirrorRow = static_cast<std::size_t>(size - 1 - j) * size;
            const std::size_t column = static_cast<std::size_t>(i);
            const std::size_t mirrorColumn = static_cast<std::size_t>(size - 1 - i);
            intensity[row + column] = value;
            intensity[row + mirrorColumn] = value;
            intensity[mirrorRow + column] = value;
            intensity[mirrorRow + mirrorColumn] = value;
        }
    }
    std::vector<std::int16_t> levels(count, -1);
    for (std::size_t k = 0; k < count; ++k)
        if (intensity[k] >= 0.0)
            levels[k] = static_cast<std::int16_t>(largest > 0.0 ? std::lround(255.0 * intensity[k] / largest) : 0);
    return levels;
}
