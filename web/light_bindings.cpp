// The page's typed calls for the light between the mirrors: the ray over
// the picture, and the chart, spots' sentences and spectrum beside it.
#include "model/ray.h"
#include "model/spot.h"
#include "web/page_light.h"
#include "web/page_window.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <string>

namespace {

PageWindow& WindowAt(const std::uintptr_t window)
{
    return *reinterpret_cast<PageWindow*>(window);
}

// The ray from this start height over the picture (0: none), with this
// many reflections; false, and nothing changed, for a height the picture
// cannot take or a count outside 1 to MaxRayBounces.
bool SetRay(const std::uintptr_t window, const std::int32_t height, const std::int32_t bounces)
{
    PageWindow& w = WindowAt(window);
    if (height != 0 && !RayHeightFits(height, w.picture.Height()))
        return false;
    if (bounces < 1 || bounces > MaxRayBounces)
        return false;
    w.teaching.ray = height;
    w.teaching.bounces = bounces;
    return true;
}

// The chart, the spots' and the spectrum's words for the current controls.
LightReadout Light(const std::uintptr_t window, const TemIndices& tem, const std::string& language)
{
    PageWindow& w = WindowAt(window);
    return LightOf(w.controls, w.teaching.ray, w.teaching.bounces, tem, language);
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_light)
{
    using emscripten::value_object;
    value_object<TemIndices>("Tem").field("m", &TemIndices::m).field("n", &TemIndices::n);
    value_object<LightReadout>("LightReadout")
        .field("chartSvg", &LightReadout::chartSvg)
        .field("chartWords", &LightReadout::chartWords)
        .field("rayWords", &LightReadout::rayWords)
        .field("spots", &LightReadout::spots)
        .field("leftSpotWords", &LightReadout::leftSpotWords)
        .field("rightSpotWords", &LightReadout::rightSpotWords)
        .field("spectrumSvg", &LightReadout::spectrumSvg)
        .field("spectrumWords", &LightReadout::spectrumWords);

    emscripten::function("setRay", &SetRay);
    emscripten::function("light", &Light);
}
