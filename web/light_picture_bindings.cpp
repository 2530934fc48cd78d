// The page's calls for the light the mirrors hold in the window's picture.
// The picture itself is then read as every other.
#include "web/page_light_picture.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <string>

namespace {

// The scene with the light of the current controls: the flash after `trips`
// round trips, or the lowest-loss mode for a negative number.
void DrawLightNow(PageWindow& window, const std::int32_t trips)
{
    DrawWindowLight(window, trips < 0 ? RoundTrips{} : RoundTrips{trips});
}

std::string LightSentenceNow(PageWindow& window, const std::string& language)
{
    return WindowLightSentence(window, language);
}

LightCharts LightChartsNow(PageWindow& window, const std::int32_t trips, const std::string& language)
{
    return WindowLightCharts(window, trips < 0 ? RoundTrips{} : RoundTrips{trips}, language);
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_light_picture)
{
    emscripten::value_object<LightCharts>("LightCharts")
        .field("chartSvg", &LightCharts::chartSvg)
        .field("chartWords", &LightCharts::chartWords)
        .field("profileSvg", &LightCharts::profileSvg)
        .field("profileWords", &LightCharts::profileWords);
    emscripten::function("lightCharts", &LightChartsNow);
    emscripten::function("drawLight", &DrawLightNow);
    emscripten::function("lightSentence", &LightSentenceNow);
}
