#include "model/reachable.h"

#include "model/settings.h"
#include "model/stability.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

Stability ReadoutOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = ModelOf(inputs);
    return StabilityOf(model);
}

// One mirror's setting nearest to the target g: a slider position, the
// first of equals, or flat where that lies nearer still.
void SetNearest(const std::vector<double>& g, const double target, std::int32_t& position, std::int32_t& max,
                bool& flat)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < g.size(); ++i) {
        if (std::abs(g[i] - target) < std::abs(g[best] - target))
            best = i;
    }
    if (std::abs(1.0 - target) < std::abs(g[best] - target)) {
        flat = true;
        return;
    }
    flat = false;
    position = RadiusSlider.min + static_cast<std::int32_t>(best);
    max = RadiusSlider.max;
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
    SetNearest(g, target.g1, out.LeftSliderPosition, out.LeftSliderMax, out.LeftFlat);
    SetNearest(g, target.g2, out.RightSliderPosition, out.RightSliderMax, out.RightFlat);
    return out;
}
