/*
 * Puts the light's losses, widths and picture into catalogue sentences in the requested language.
 * Shares of power go through PercentText and widths through one counted pixel phrase, so numbers
 * read alike everywhere. Mode figures come from the first entry of light.modes, which must exist.
 */
#include "picture/light_words.h"

#include "model/stability.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <cmath>

namespace {

constexpr double SmallestPercent = 0.01;
constexpr std::size_t SentenceRoundTrips = 20;

} // namespace

std::string PercentText(const double share, const std::string_view language)
{
    const double percent = 100.0 * share;
    // The limit is 0.005 percent, half the smallest printed step: 0.006 still rounds up to 0.01,
    // while 0.004 would show as 0.00.
    if (percent < SmallestPercent - 0.5 * SmallestPercent)
        return Words(language, "light.below",
                     {{"value",
                       Words(language, "light.percent", {{"value", FormatNumber(SmallestPercent, 2, language)}})}});
    // The limits sit where rounding adds a digit: 9.94 prints as 9.9 but 9.96 as 10, and 0.994 as
    // 0.99 but 0.996 as 1.0.
    const int decimals = percent >= 9.95 ? 0 : percent >= 0.995 ? 1 : 2;
    return Words(language, "light.percent", {{"value", FormatNumber(percent, decimals, language)}});
}

std::string LightSentence(const ResonatorLight& light, const std::string_view language)
{
    return Words(language, "light.sentence",
                 {{"loss", PercentText(light.modes.front().loss, language)},
                  {"left", PercentText(light.flash.power[SentenceRoundTrips], language)}});
}

std::optional<GaussianMode> GaussianModeOf(const StripResonator& resonator)
{
    Stability s;
    s.distance = resonator.distance;
    s.g1 = resonator.g1;
    s.g2 = resonator.g2;
    s.product = resonator.g1 * resonator.g2;
    // Both ends are excluded: g1 = g2 = 0.5 gives 0.25 and counts as stable, g1 = g2 = 1 gives 1
    // and does not. Two negative factors can pass too.
    s.verdict = s.product > 0.0 && s.product < 1.0 ? StabilityVerdict::Stable : StabilityVerdict::Unstable;
    return FundamentalMode(s);
}

std::string LightWidthSentence(const ResonatorLight& light, const std::string_view language)
{
    const LightMode& mode = light.modes.front();
    const auto width = [language](const double w) {
        return CountedWords(language, "count.pixels", {"count", w, LightWidthDecimals});
    };
    const std::optional<GaussianMode> gaussian = GaussianModeOf(light.resonator);
    if (!gaussian)
        return Words(language, "light.widths_alone",
                     {{"left", width(mode.leftWidth)}, {"right", width(mode.rightWidth)}});
    return Words(language, "light.widths",
                 {{"left", width(mode.leftWidth)},
                  {"right", width(mode.rightWidth)},
                  {"gauss_left", width(gaussian->leftBeamRadius)},
                  {"gauss_right", width(gaussian->rightBeamRadius)}});
}

std::string LightPictureSentence(const ResonatorLight& light, const RoundTrips trips, const std::string_view language)
{
    if (!trips)
        return std::string(Word(language, "light.picture_mode"));
    // The at() call throws std::out_of_range for a count past the stored powers, and for a
    // negative one, which the cast makes huge.
    return CountedWords(language, "light.picture_flash", {"round_trips", static_cast<double>(*trips)},
                        {{"power", PercentText(light.flash.power.at(static_cast<std::size_t>(*trips)), language)}});
}
