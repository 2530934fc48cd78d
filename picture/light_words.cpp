#include "picture/light_words.h"

#include "words/catalogue.h"
#include "words/number_format.h"

#include <cmath>

namespace {

constexpr double SmallestPercent = 0.01;
constexpr std::size_t SentenceRoundTrips = 20;

} // namespace

std::string PercentText(const double share, const std::string_view language)
{
    const double percent = 100.0 * share;
    if (percent < SmallestPercent - 0.5 * SmallestPercent)
        return Words(language, "light.below",
                     {{"value",
                       Words(language, "light.percent", {{"value", FormatNumber(SmallestPercent, 2, language)}})}});
    const int decimals = percent >= 9.95 ? 0 : percent >= 0.995 ? 1 : 2;
    return Words(language, "light.percent", {{"value", FormatNumber(percent, decimals, language)}});
}

std::string LightSentence(const ResonatorLight& light, const std::string_view language)
{
    return Words(language, "light.sentence",
                 {{"loss", PercentText(light.modes.front().loss, language)},
                  {"left", PercentText(light.flash.power[SentenceRoundTrips], language)}});
}
