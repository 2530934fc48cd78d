#include "web/diagram_point.h"

#include "model/landmarks.h"
#include "model/stability.h"
#include "words/catalogue.h"
#include "words/number_format.h"

#include <string>

namespace {

// g to four decimals, as the readout shows them.
constexpr int GDecimals = 4;

std::string Mirror(const std::string_view language, const bool flat, const std::int32_t position, const WordKey flatKey,
                   const WordKey sliderKey)
{
    if (flat)
        return std::string(Word(language, flatKey));
    return Words(language, sliderKey, {{"position", std::to_string(position)}});
}

WordKey VerdictKey(const StabilityVerdict verdict)
{
    switch (verdict) {
    case StabilityVerdict::Stable:
        return "verdict.stable";
    case StabilityVerdict::Marginal:
        return "verdict.marginal";
    case StabilityVerdict::Unstable:
        break;
    }
    return "verdict.unstable";
}

} // namespace

std::string DiagramPointText(const ResonatorInputs& controls, const std::string_view language)
{
    ResonatorModel model = MakeModel(controls);
    SetMinRadius(model);
    const Stability s = StabilityOf(model);
    std::string text = Words(language, "diagram.point_spoken",
                             {{"g1", FormatNumber(s.g1, GDecimals, language)},
                              {"g2", FormatNumber(s.g2, GDecimals, language)},
                              {"verdict", Word(language, VerdictKey(s.verdict))},
                              {"left", Mirror(language, controls.LeftFlat, controls.LeftSliderPosition,
                                              "diagram.point_left_flat", "diagram.point_left_slider")},
                              {"right", Mirror(language, controls.RightFlat, controls.RightSliderPosition,
                                               "diagram.point_right_flat", "diagram.point_right_slider")}});
    const NearLandmark near = NearestLandmark({s.g1, s.g2});
    text += ' ';
    text += Words(language, "diagram.point_landmark",
                  {{"landmark", Word(language, near.landmark->word)},
                   {"distance", FormatNumber(near.distance, GDecimals, language)}});
    return text;
}
