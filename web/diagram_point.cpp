/*
 * Puts one point of the stability diagram into words. The controls become a model, the model its
 * stability values, and these fill a first text with g1, g2, the verdict and both mirrors'
 * settings; a second text names the nearest landmark and its distance.
 */
#include "web/diagram_point.h"

#include "model/landmarks.h"
#include "model/readouts.h"
#include "model/stability.h"
#include "web/readout_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"

#include <string>

namespace {

// For a flat mirror the slider position is ignored and the fixed text under flatKey is used;
// otherwise the position goes in as a whole number.
std::string Mirror(const std::string_view language, const bool flat, const std::int32_t position, const WordKey flatKey,
                   const WordKey sliderKey)
{
    if (flat)
        return std::string(Word(language, flatKey));
    return Words(language, sliderKey, {{"position", FormatNumber(position, 0, language)}});
}

WordKey VerdictKey(const StabilityVerdict verdict)
{
    switch (verdict) {
    case StabilityVerdict::Stable:
        return "verdict.stable";
    case StabilityVerdict::Marginal:
        return "verdict.marginal";
    case StabilityVerdict::Unstable:
        // Unstable shares the final return, which also gives the function a result after the
        // switch.
        break;
    }
    return "verdict.unstable";
}

} // namespace

std::string DiagramPointText(const ResonatorInputs& controls, const std::string_view language)
{
    ResonatorModel model = ModelOf(controls);
    const Stability s = StabilityOf(model);
    std::string text = Words(language, "diagram.point_spoken",
                             {{"g1", ReadoutNumber(ReadoutNamed("g1"), s.g1, language)},
                              {"g2", ReadoutNumber(ReadoutNamed("g2"), s.g2, language)},
                              {"verdict", Word(language, VerdictKey(s.verdict))},
                              {"left", Mirror(language, controls.LeftFlat, controls.LeftSliderPosition,
                                              "diagram.point_left_flat", "diagram.point_left_slider")},
                              {"right", Mirror(language, controls.RightFlat, controls.RightSliderPosition,
                                               "diagram.point_right_flat", "diagram.point_right_slider")}});
    // The search uses the unrounded g1 and g2, not the rounded numbers in the text. The distance
    // is then written with g1's decimals, to match the coordinates.
    const NearLandmark near = NearestLandmark({s.g1, s.g2});
    text += ' ';
    text += Words(language, "diagram.point_landmark",
                  {{"landmark", Word(language, near.landmark->word)},
                   {"distance", ReadoutNumber(ReadoutNamed("g1"), near.distance, language)}});
    return text;
}
