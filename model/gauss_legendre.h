// Gauss-Legendre quadrature, the half of its nodes on one side of the middle.
#pragma once

#include <cstdint>
#include <vector>

// The nodes in (0, half] and their weights of the 2 * count-point rule on
// -half..half: the integral of f is the sum of weight * (f(node) + f(-node)).
// Nodes ascending. Throws std::invalid_argument for a count below 1.
struct HalfRule {
    std::vector<double> nodes;
    std::vector<double> weights;
};

HalfRule GaussLegendreHalf(std::int32_t count, double half);
