// The flash's charts and the light's words, read back as XML and as text.
#include "support/scene_fixture.h"
#include "support/xml_tree.h"

#include "picture/light_chart.h"
#include "picture/light_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LightWords, PercentagesHaveTwoSignificantDigits)
{
    const struct {
        double share;
        const char* german;
        const char* english;
    } cases[] = {
        {0.001380, "0,14 %", "0.14%"},        {0.132611, "13 %", "13%"},
        {0.05514762, "5,5 %", "5.5%"},        {0.6812749, "68 %", "68%"},
        {0.99862, "100 %", "100%"},           {0.0999, "10 %", "10%"},
        {0.000051, "0,01 %", "0.01%"},        {5.09e-31, "unter 0,01 %", "below 0.01%"},
        {0.0, "unter 0,01 %", "below 0.01%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentText(c.share, "de"), c.german) << c.share;
        EXPECT_EQ(PercentText(c.share, "en"), c.english) << c.share;
    }
}

// The sentence beside the light's picture, as the lesson quotes it.
TEST(LightWords, SayWhatIsLostAndWhatIsLeft)
{
    const ResonatorLight light = LightOf(Settings(75, 75, 0));
    EXPECT_EQ(LightSentence(light, "de"), "Je Umlauf gehen 0,14 % des Lichts über die Spiegelränder verloren. Nach 20 "
                                          "Umläufen ist von einem Lichtblitz noch 68 % im Resonator.");
    EXPECT_EQ(LightSentence(LightOf(Settings(30, 30, 0, true, true)), "en"),
              "Each round trip 13% of the light is lost over the mirrors' edges. After 20 round trips 5.5% of a flash "
              "of light is still in the resonator.");
}

// One point per round trip down to the axis' floor, each carrying its power;
// the mode's decay as a line from 1.
TEST(LightChart, PlotsThePowerDownToItsFloor)
{
    for (const auto& [inputs, points] : {std::pair{Settings(75, 75, 0), 41}, std::pair{Settings(30, 30, 0), 5}}) {
        const ResonatorLight light = LightOf(inputs);
        const std::string svg = LightChartSvg(light, "en");
        const XmlTree tree = ParseXml(svg);
        ASSERT_EQ(tree.error, "");
        const std::vector<int> circles = tree.Find("circle", tree.ById("fv-light-chart-flash"));
        ASSERT_EQ(static_cast<int>(circles.size()), points);
        for (const int i : circles) {
            const auto& a = tree.elements[static_cast<std::size_t>(i)].attributes;
            const auto n = static_cast<std::size_t>(std::stoi(a.at("data-round-trip")));
            EXPECT_NEAR(std::strtod(a.at("data-power").c_str(), nullptr), light.flash.power[n], 1e-9);
        }
        EXPECT_GE(tree.ById("fv-light-chart-mode"), 0);
        EXPECT_NE(svg.find(LightChartDescription(light, "en")), std::string::npos);
    }
    EXPECT_NE(LightChartDescription(LightOf(Settings(75, 75, 0)), "de").find("nach 20 68 %"), std::string::npos);
}

// A reading for every round trip, even below the axis' floor, and for every
// tenth point of the profile, in the catalogue's words and plural forms:
// 75/75 keeps P1 = 0.9210770 and P5 = 0.8154081 of the flash, its mode
// loses 0.138 % a round trip; 30/30 keeps 2e-7 after 5; the flash starts
// with amplitude 1 across the whole 150 px mirror.
TEST(LightChart, ReadingsForThePageToShowBesideTheirPoints)
{
    const ResonatorLight curved = LightOf(Settings(75, 75, 0));
    const ResonatorLight unstable = LightOf(Settings(30, 30, 0));
    const struct {
        std::string svg;
        const char* group;
        std::size_t count;
        std::size_t index;
        const char* words;
    } cases[] = {
        {LightChartSvg(curved, "de"), "fv-light-chart-readings", 41, 1,
         "Nach 1 Umlauf: Lichtblitz 92 %, Grundmode 100 %"},
        {LightChartSvg(curved, "en"), "fv-light-chart-readings", 41, 5,
         "After 5 round trips: flash of light 82%, lowest-loss mode 99%"},
        {LightChartSvg(unstable, "de"), "fv-light-chart-readings", 41, 5,
         "Nach 5 Umläufen: Lichtblitz unter 0,01 %, Grundmode unter 0,01 %"},
        {LightProfileSvg(curved, 0, "en"), "fv-light-profile-readings", 31, 0,
         "Height −75 pixels: flash of light 1.000, lowest-loss mode "},
        {LightProfileSvg(unstable, 0, "de"), "fv-light-profile-readings", 31, 15,
         "Höhe 0 Pixel: Lichtblitz 1,000, Grundmode "},
    };
    for (const auto& c : cases) {
        const XmlTree tree = ParseXml(c.svg);
        ASSERT_EQ(tree.error, "");
        const int group = tree.ById(c.group);
        ASSERT_GE(group, 0) << c.group;
        EXPECT_EQ(tree.elements[static_cast<std::size_t>(group)].attributes.at("visibility"), "hidden");
        const std::vector<int> readings = tree.Find("circle", group);
        ASSERT_EQ(readings.size(), c.count) << c.words;
        const std::string words = tree.elements[static_cast<std::size_t>(readings[c.index])].attributes.at(
            "data-words");
        EXPECT_EQ(words.rfind(c.words, 0), 0U) << words;
    }
    // Where the resonator has a Gaussian mode, its amplitude too.
    const XmlTree tree = ParseXml(LightProfileSvg(curved, 5, "en"));
    const int reading = tree.Find("circle", tree.ById("fv-light-profile-readings")).front();
    EXPECT_NE(tree.elements[static_cast<std::size_t>(reading)].attributes.at("data-words").find(", Gaussian mode 0."),
              std::string::npos);
}

// The Gaussian mode is dashed in only where the resonator has one.
TEST(LightChart, ProfileShowsTheGaussianModeWhereThereIsOne)
{
    for (const auto& [inputs, gaussian] : {std::pair{Settings(75, 75, 0), true}, std::pair{Settings(30, 30, 0), false},
                                           std::pair{Settings(30, 30, 0, true, true), false}}) {
        const ResonatorLight light = LightOf(inputs);
        for (const std::int32_t n : {0, 7, MaxRoundTrips}) {
            const XmlTree tree = ParseXml(LightProfileSvg(light, n, "de"));
            ASSERT_EQ(tree.error, "");
            EXPECT_GE(tree.ById("fv-light-profile-flash"), 0);
            EXPECT_GE(tree.ById("fv-light-profile-mode"), 0);
            EXPECT_EQ(tree.ById("fv-light-profile-gaussian") >= 0, gaussian) << n;
        }
        EXPECT_THROW(LightProfileSvg(light, MaxRoundTrips + 1, "de"), std::invalid_argument);
        EXPECT_THROW(LightProfileSvg(light, -1, "de"), std::invalid_argument);
    }
    // The mode's width beside the flash's, whose start fills the mirror:
    // 2 sqrt(<x^2>) of a uniform 150 px = 2 * 75 / sqrt(3) = 86.6 px.
    EXPECT_EQ(LightProfileDescription(LightOf(Settings(75, 75, 0)), 0, "en"),
              "Amplitude of the flash of light on the left mirror after 0 round trips, with 100% of its light, beside "
              "the lowest-loss mode at the same power: its width 86.6 pixels, the mode's 41.0 pixels.");
}

} // namespace
