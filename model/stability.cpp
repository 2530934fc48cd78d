#include "model/stability.h"

namespace {

// g = 1 - L / R; a flat mirror's radius is infinite, so its g is 1.
double GParameter(const bool flat, const double distance, const float radius)
{
    return flat ? 1.0 : 1.0 - distance / static_cast<double>(radius);
}

// Light stays in the resonator for 0 < g1 g2 < 1; on either edge it is
// confined only marginally.
StabilityVerdict VerdictOf(const double product)
{
    if (product == 0.0 || product == 1.0)
        return StabilityVerdict::Marginal;
    return product > 0.0 && product < 1.0 ? StabilityVerdict::Stable : StabilityVerdict::Unstable;
}

} // namespace

Stability StabilityOf(ResonatorModel& model)
{
    UpdateRadii(model);
    const ResonatorInputs in = model.Inputs();
    const std::int32_t axis = in.PictureHeight / 2;

    Stability s;
    s.leftRadius = model.LeftRadius;
    s.rightRadius = model.RightRadius;
    // On the axis a curved mirror lies exactly at its vertex, as a flat one does.
    s.leftVertex = static_cast<std::int32_t>(LeftMirrorX(model, axis));
    s.rightVertex = static_cast<std::int32_t>(RightMirrorX(model, axis));
    if (!in.LeftFlat)
        s.leftCentre = LeftCentreX(model);
    if (!in.RightFlat)
        s.rightCentre = RightCentreX(model);
    s.distance = static_cast<double>(s.rightVertex) - static_cast<double>(s.leftVertex);
    s.g1 = GParameter(in.LeftFlat, s.distance, s.leftRadius);
    s.g2 = GParameter(in.RightFlat, s.distance, s.rightRadius);
    s.product = s.g1 * s.g2;
    s.verdict = VerdictOf(s.product);
    return s;
}

const char* VerdictName(const StabilityVerdict verdict)
{
    switch (verdict) {
    case StabilityVerdict::Stable:
        return "stable";
    case StabilityVerdict::Marginal:
        return "marginal";
    case StabilityVerdict::Unstable:
        return "unstable";
    }
    return "unstable";
}
