/*
 * Builds the description sentence by sentence from catalogue texts: distance, left mirror, right
 * mirror, verdict, then what is drawn. Distance, radii, verdict and product come from the computed
 * Stability, while the flat flags and the shift come from the controls. The helpers return
 * finished phrases in the requested language, and DescribePicture() joins them with single spaces.
 */
#include "web/describe.h"

#include "model/readouts.h"
#include "web/readout_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

namespace {

// A length in pixels with the readout's decimals, the noun in its number.
std::string Pixels(const std::string_view readout, const double value, const std::string_view language)
{
    return CountedWords(language, "count.pixels", {"count", value, ReadoutNamed(readout).decimals});
}

std::string Mirror(const bool left, const bool flat, const float radius, const std::int32_t shift,
                   const std::string_view language)
{
    // The radius as the readout table shows it.
    const std::string pixels = Pixels(left ? "r1" : "r2", radius, language);
    // Only the right mirror's sentences have a place for the shift.
    const std::string shifted = CountedWords(language, "count.pixels", {"count", static_cast<double>(shift)});
    // A flat mirror's sentence takes this word in place of a radius, so the radius passed in goes
    // unused.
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
        // Marginal has wording of its own here, not a "verdict." key like the other two, so that
        // it fits the end of the sentence.
        break;
    }
    return Word(language, "describe.marginal");
}

std::string_view Shown(const PictureShows shows, const std::string_view language)
{
    // The two flags choose one of four texts: a beam without a field, for example, gives
    // "describe.shows_mirrors_beam". Without WordKey around them, literals of different lengths
    // would decay to plain pointers in the choice.
    if (shows.beam)
        return Word(language,
                    shows.field ? WordKey("describe.shows_field_beam") : WordKey("describe.shows_mirrors_beam"));
    return Word(language, shows.field ? WordKey("describe.shows_field") : WordKey("describe.shows_mirrors"));
}

} // namespace

std::string DescribePicture(const Stability& s, const ResonatorInputs& controls, const PictureShows shows,
                            const std::string_view language)
{
    std::string text = Words(language, "describe.mirrors", {{"distance", Pixels("distance", s.distance, language)}});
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
