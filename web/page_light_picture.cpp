#include "web/page_light_picture.h"

#include "model/fox_li.h"
#include "picture/light_chart.h"
#include "picture/light_words.h"
#include "picture/scene.h"

void DrawWindowLight(PageWindow& window, const RoundTrips trips)
{
    RedrawScene(window.model, window.picture);
    DrawLight(window.model, LightOf(window.controls), trips, window.picture);
}

std::string WindowLightSentence(const PageWindow& window, const std::string_view language)
{
    return LightSentence(LightOf(window.controls), language);
}

LightCharts WindowLightCharts(const PageWindow& window, const RoundTrips trips, const std::string_view language)
{
    const ResonatorLight light = LightOf(window.controls);
    const std::int32_t profile = trips.value_or(MaxRoundTrips);
    return {LightChartSvg(light, language), LightChartDescription(light, language),
            LightProfileSvg(light, profile, language), LightProfileDescription(light, profile, language)};
}
