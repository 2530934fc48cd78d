#include "model/reachable.h"

#include "model/settings.h"
#include "model/stability.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

Stability ReadoutOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = MakeModel(inputs);
    SetMinRadius(model);
    return StabilityOf(model);
}

// The position whose g lies nearest to the target; the first of equals.
std::int32_t NearestPosition(const std::vector<double>& g, const double target)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < g.size(); ++i) {
        if (std::abs(g[i] - target) < std::abs(g[best] - target))
            best = i;
    }
    return RadiusSlider.min + static_cast<std::int32_t>(best);
}

} // namespace

std::vector<double> ReachableG(const ResonatorInputs& inputs)
{
    // Both mirrors share the distance and the radius mapping, so one sweep of
    // the left slider, through the readout itself, serves either mirror.
    ResonatorInputs in = inputs;
    in.LeftFlat = false;
    in.LeftSliderMax = RadiusSlider.max;
    std::vector<double> g;
    g.reserve(static_cast<std::size_t>(RadiusSlider.max - RadiusSlider.min + 1));
    for (std::int32_t position = RadiusSlider.min; position <= RadiusSlider.max; ++position) {
        in.LeftSliderPosition = position;
        g.push_back(ReadoutOf(in).g1);
    }
    return g;
}

GPoint GPointOf(const ResonatorInputs& inputs)
{
    const Stability s = ReadoutOf(inputs);
    return {s.g1, s.g2};
}

ResonatorInputs NearestSliders(const ResonatorInputs& inputs, const GPoint target)
{
    if (!std::isfinite(target.g1) || !std::isfinite(target.g2))
        throw std::invalid_argument("the point in the g1-g2 plane must have finite coordinates");
    // g1 follows the left slider alone and g2 the right one, so the nearest
    // point in the plane is the nearest g on each axis.
    const std::vector<double> g = ReachableG(inputs);
    ResonatorInputs out = inputs;
    if (!inputs.LeftFlat) {
        out.LeftSliderPosition = NearestPosition(g, target.g1);
        out.LeftSliderMax = RadiusSlider.max;
    }
    if (!inputs.RightFlat) {
        out.RightSliderPosition = NearestPosition(g, target.g2);
        out.RightSliderMax = RadiusSlider.max;
    }
    return out;
}
