/*
 * Turns the controls into what the page shows of the light: a sentence on the ray, a readout of
 * chart, spots and spectrum, and one spot's pixels. Each function works from its arguments alone
 * and keeps nothing here between calls.
 */
#include "web/page_light.h"

#include "model/mode.h"
#include "model/ray.h"
#include "model/stability.h"
#include "picture/frequency_chart.h"
#include "picture/ray_chart.h"
#include "web/page_window.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <optional>

std::string RayWords(const ResonatorInputs& controls, const std::int32_t height, const std::int32_t bounces,
                     const std::string_view language)
{
    ResonatorModel model = ModelOf(controls);
    const RayTrace trace = TraceRay(model, height, bounces);
    // The plural follows the reflections the trace counted, not the bounces asked for; the height
    // is a counted phrase of its own, put into the sentence.
    return CountedWords(language, trace.stays ? PluralKey("ray.picture_stays") : PluralKey("ray.picture_leaves"),
                        {"reflections", static_cast<double>(trace.reflections)},
                        {{"height", CountedWords(language, "count.pixels", {"count", static_cast<double>(height)})}});
}

LightReadout LightOf(const ResonatorInputs& controls, const std::int32_t rayHeight, const std::int32_t bounces,
                     const TemIndices tem, const std::string_view language)
{
    LightReadout light;
    // Height 0 means no ray, which leaves both chart fields empty.
    if (rayHeight != 0) {
        light.chartSvg = RayChartSvg(controls, rayHeight, bounces, language);
        light.chartWords = RayChartDescription(controls, rayHeight, bounces, language);
    }
    light.leftSpotWords = SpotDescription(controls, MirrorSide::Left, tem, language);
    light.rightSpotWords = SpotDescription(controls, MirrorSide::Right, tem, language);
    ResonatorModel model = ModelOf(controls);
    // True where a fundamental mode exists; the spot words are filled in either way.
    light.spots = FundamentalMode(StabilityOf(model)).has_value();
    light.spectrumSvg = SpectrumSvg(controls, language);
    light.spectrumWords = SpectrumDescription(controls, language);
    return light;
}

std::vector<std::uint8_t> SpotRgba(const ResonatorInputs& controls, const MirrorSide side, const TemIndices tem)
{
    const std::optional<Picture> spot = SpotPicture(controls, side, tem);
    // No spot comes back as an empty vector, which the callers turn into null.
    if (!spot)
        return {};
    // Sized in full first, four bytes a pixel, because ToRgba writes through a bare pointer.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(spot->Width()) * static_cast<std::size_t>(spot->Height())
                                   * 4);
    ToRgba(spot->Pixels().data(), spot->Width() * spot->Height(), rgba.data());
    return rgba;
}
