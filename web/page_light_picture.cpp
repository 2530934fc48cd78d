/*
 * Serves the light's picture, charts and sentences from one result kept in the window. The other
 * functions here all get the light through WindowLight, so whichever runs first after the controls
 * change pays for the computation and the rest reuse it.
 */
#include "web/page_light_picture.h"

#include "model/fox_li.h"
#include "picture/light_chart.h"
#include "picture/light_words.h"

const ResonatorLight& WindowLight(PageWindow& window)
{
    HeldLight& held = window.light;
    if (held.of != window.controls) {
        held.light = LightOf(window.controls);
        held.flashScale.reset();
        // Set last: if LightOf throws, the key still differs from the controls and the next call
        // tries again. The flash scale goes with the light it was taken from.
        held.of = window.controls;
    }
    return held.light;
}

void DrawWindowLight(PageWindow& window, const RoundTrips trips)
{
    const ResonatorLight& light = WindowLight(window);
    // Worked out at the first flash picture and then kept.
    if (trips && !window.light.flashScale && *trips >= 0 && *trips <= MaxRoundTrips)
        window.light.flashScale = FlashScale(window.model, light);
    DrawLightOnScale(window.model, light, trips, window.light.flashScale.value_or(0.0), window.picture);
}

LightCharts WindowLightCharts(PageWindow& window, const RoundTrips trips, const std::string_view language)
{
    const ResonatorLight& light = WindowLight(window);
    const std::int32_t profile = trips.value_or(MaxRoundTrips);
    return {LightChartSvg(light, language), LightChartDescription(light, language),
            LightProfileSvg(light, profile, language), LightProfileDescription(light, profile, language)};
}

std::string WindowLightWords(PageWindow& window, const std::string_view language)
{
    const ResonatorLight& light = WindowLight(window);
    return LightSentence(light, language) + " " + LightWidthSentence(light, language);
}

std::string WindowLightPictureWords(PageWindow& window, const RoundTrips trips, const std::string_view language)
{
    return LightPictureSentence(WindowLight(window), trips, language) + " " + WindowLightWords(window, language);
}
