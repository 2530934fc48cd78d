// The light between the mirrors as a grey picture, in place of the field:
// drawn where the field draws, black where there is no light.
#pragma once

#include "model/fox_li.h"
#include "model/light_between.h"
#include "model/resonator.h"
#include "model/row_span.h"
#include "picture/picture.h"

#include <cstdint>
#include <optional>
#include <vector>

// Pixels this near a vertex plane (or nearer) are left out of the brightest
// level's search: there the integrals are not accurate, and they may come out
// brighter, drawn white.
inline constexpr double LightMarginColumns = 20.0;

// The light's intensity at every pixel it is drawn on.
struct LightImage {
    std::vector<Span> spans; // by row, 0 .. H - 1; rows 0 and H - 1 empty
    LightColumns columns;
    // The largest I over the drawn pixels at least LightMarginColumns from
    // both vertex planes (over all drawn pixels where there are none such).
    double brightest = 0.0;
};

// The intensity for the light on the mirrors at one moment (a mode's, the
// flash's after some round trips) of the model's current setting.
LightImage LightImageOf(ResonatorModel& model, const ResonatorLight& light, const MirrorLight& moment);

// Grey level trunc(254 min(1, I / reference)) in all three channels on every
// drawn pixel, then the crosses over it, as after a field. A reference of 0
// draws black.
void DrawLightImage(ResonatorModel& model, const LightImage& image, double reference, Picture& picture);

// Which light: the lowest-loss mode (no round trips), or the flash after 0 to
// MaxRoundTrips round trips, on the scale of round trip 0.
using RoundTrips = std::optional<std::int32_t>;

// The light drawn over the scene already in the picture (RedrawScene), as the
// field would be. Throws std::invalid_argument for round trips outside 0 ..
// MaxRoundTrips.
void DrawLight(ResonatorModel& model, const ResonatorLight& light, RoundTrips trips, Picture& picture);

// The flash's scale: the brightest level of its picture after 0 round trips.
double FlashScale(ResonatorModel& model, const ResonatorLight& light);

// DrawLight with the flash's scale known (FlashScale of the same setting), for
// one who draws the flash after one round trip after another.
void DrawLightOnScale(ResonatorModel& model, const ResonatorLight& light, RoundTrips trips, double flashScale,
                      Picture& picture);

// The scene and the light for the inputs: the renderer's and the page's picture.
Picture LightPicture(const ResonatorInputs& inputs, RoundTrips trips);
