#include "web/describe.h"

#include "model/mode.h"
#include "web/page_light.h"
#include "web/page_window.h"
#include "words/catalogue.h"
#include "words/number_format.h"

namespace {

std::string Mirror(const bool left, const bool flat, const float radius, const std::int32_t shift,
                   const std::string_view language)
{
    const std::string pixels = FormatNumber(radius, 0, language);
    const std::string shifted = FormatNumber(shift, 0, language);
    const std::string_view infinite = Word(language, "window.flat");
    if (left)
        return flat ? Words(language, "describe.left_flat", {{"flat", infinite}})
                    : Words(language, "describe.left_curved", {{"radius", pixels}});
    return flat ? Words(language, "describe.right_flat", {{"flat", infinite}, {"shift", shifted}})
                : Words(language, "describe.right_curved", {{"radius", pixels}, {"shift", shifted}});
}

// The verdict as the end of "The resonator is …".
std::string_view VerdictWord(const StabilityVerdict verdict, const std::string_view language)
{
    switch (verdict) {
    case StabilityVerdict::Stable:
        return Word(language, "verdict.stable");
    case StabilityVerdict::Unstable:
        return Word(language, "verdict.unstable");
    case StabilityVerdict::Marginal:
        break;
    }
    return Word(language, "describe.marginal");
}

std::string_view Shown(const PictureShows shows, const std::string_view language)
{
    if (shows.beam)
        return Word(language, shows.field ? "describe.shows_field_beam" : "describe.shows_mirrors_beam");
    return Word(language, shows.field ? "describe.shows_field" : "describe.shows_mirrors");
}

} // namespace

std::string DescribePicture(const Stability& s, const ResonatorInputs& controls, const PictureShows shows,
                            const std::string_view language)
{
    std::string text = Words(language, "describe.mirrors", {{"distance", FormatNumber(s.distance, 0, language)}});
    text += " " + Mirror(true, controls.LeftFlat, s.leftRadius, controls.MirrorShift, language);
    text += " " + Mirror(false, controls.RightFlat, s.rightRadius, controls.MirrorShift, language);
    text += " "
          + Words(language, "describe.verdict",
                  {{"verdict", VerdictWord(s.verdict, language)}, {"product", FormatNumber(s.product, 2, language)}});
    text += " ";
    text += Shown(shows, language);
    return text;
}

std::string DescribeWindow(PageWindow& window, const std::string_view language)
{
    const Stability stability = StabilityOf(window.model);
    const bool mode = FundamentalMode(stability).has_value();
    std::string text = DescribePicture(stability, window.controls, {window.field, window.teaching.beam && mode},
                                       language);
    const bool frame = window.field && window.phase.has_value();
    text += DescribeTeaching(window.teaching, window.model, frame ? *window.phase : -1, window.field && window.wave,
                             language);
    if (window.teaching.ray != 0)
        text += " " + RayWords(window.controls, window.teaching.ray, language);
    return text;
}
