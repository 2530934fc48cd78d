#include "model/gauss_legendre.h"

#include "model/exact_math.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// P_n(x) by the three-term recurrence, and its derivative.
struct Legendre {
    double value;
    double derivative;
};

Legendre LegendreAt(const std::int32_t n, const double x)
{
    double p0 = 1.0;
    double p1 = x;
    for (std::int32_t k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
    }
    return {p1, n * (x * p1 - p0) / (x * x - 1.0)};
}

} // namespace

HalfRule GaussLegendreHalf(const std::int32_t count, const double half)
{
    if (count < 1)
        throw std::invalid_argument("a Gauss-Legendre rule needs at least one node on each side");
    const std::int32_t n = 2 * count;
    HalfRule rule;
    rule.nodes.resize(static_cast<std::size_t>(count));
    rule.weights.resize(static_cast<std::size_t>(count));
    // Newton's method on P_n from Tricomi's estimate of each root converges
    // in a few steps; the roots i = 0 .. count - 1 are the positive ones,
    // largest first.
    for (std::int32_t i = 0; i < count; ++i) {
        const double theta = std::numbers::pi * (static_cast<double>(i) + 0.75) / (static_cast<double>(n) + 0.5);
        double x = ExactCos(theta);
        for (int step = 0; step < 100; ++step) {
            const Legendre p = LegendreAt(n, x);
            const double dx = p.value / p.derivative;
            x -= dx;
            if (std::abs(dx) < 1e-16)
                break;
        }
        // Once more at the converged root, for the weight.
        const double derivative = LegendreAt(n, x).derivative;
        const auto at = static_cast<std::size_t>(count - 1 - i);
        rule.nodes[at] = half * x;
        rule.weights[at] = half * 2.0 / ((1.0 - x * x) * derivative * derivative);
    }
    return rule;
}
