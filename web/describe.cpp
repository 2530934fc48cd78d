#include "web/describe.h"

#include "model/readouts.h"
#include "web/readout_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"

namespace {

std::string Mirror(const bool left, const bool flat, const float radius, const std::int32_t shift,
                   const std::string_view language)
{
    // The radius as the readout table shows it.
    const std::string pixels = ReadoutNumber(ReadoutNamed(left ? "r1" : "r2"), radius, language);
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
        return Word(language,
                    shows.field ? WordKey("describe.shows_field_beam") : WordKey("describe.shows_mirrors_beam"));
    return Word(language, shows.field ? WordKey("describe.shows_field") : WordKey("describe.shows_mirrors"));
}

} // namespace

std::string DescribePicture(const Stability& s, const ResonatorInputs& controls, const PictureShows shows,
                            const std::string_view language)
{
    std::string text = Words(language, "describe.mirrors",
                             {{"distance", ReadoutNumber(ReadoutNamed("distance"), s.distance, language)}});
    text += " " + Mirror(true, controls.LeftFlat, s.leftRadius, controls.MirrorShift, language);
    text += " " + Mirror(false, controls.RightFlat, s.rightRadius, controls.MirrorShift, language);
    text += " "
          + Words(language, "describe.verdict",
                  {{"verdict", VerdictWord(s.verdict, language)},
                   {"product", ReadoutNumber(ReadoutNamed("product"), s.product, language)}});
    text += " ";
    text += Shown(shows, language);
    return text;
}
