// The ray-height chart, the mode spectrum and the spot's words, read back as
// XML, against values worked out apart from the program (python3; see
// ray_test and mode_frequencies_test for the numbers' origin).
#include "support/scene_fixture.h"
#include "support/xml_tree.h"

#include "picture/frequency_chart.h"
#include "picture/ray_chart.h"
#include "picture/spot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const XmlElement& At(const XmlTree& tree, const int index)
{
    // A negative index turns into a huge size_t, so at() throws instead of reading outside the
    // vector.
    return tree.elements.at(static_cast<std::size_t>(index));
}

// The document's root, title and desc, which come first for assistive technology.
void ExpectAccessibleSvg(const XmlTree& tree, const std::string& title, const std::string& name)
{
    // ASSERT leaves this helper but not the test that called it, so the caller runs on after a
    // failure. The checks of error and size come first because the indices 0 to 2 below need them.
    ASSERT_EQ(tree.error, "") << name;
    ASSERT_GE(tree.elements.size(), 3u) << name;
    EXPECT_EQ(tree.elements[0].name, "svg") << name;
    EXPECT_EQ(tree.elements[0].attributes.count("viewBox"), 1u) << name;
    EXPECT_EQ(tree.elements[0].attributes.at("role"), "img") << name;
    EXPECT_EQ(tree.elements[1].name, "title") << name;
    EXPECT_EQ(tree.elements[1].text, title) << name;
    EXPECT_EQ(tree.elements[2].name, "desc") << name;
}

std::vector<const XmlElement*> SpectrumLinesOf(const XmlTree& tree)
{
    // The pointers lead into the tree's own elements, so the tree must outlive every use of the
    // list.
    std::vector<const XmlElement*> lines;
    // The data-family attribute tells resonance lines from any other line elements in the drawing.
    for (const int i : tree.Find("line"))
        if (At(tree, i).attributes.count("data-family") > 0)
            lines.push_back(&At(tree, i));
    return lines;
}

TEST(SpectrumSvg, LinesCarryFamilyAndPositionInEveryLanguage)
{
    for (const char* language : {"de", "en"}) {
        const std::string svg = SpectrumSvg(Settings(75, 75, 0), language);
        const XmlTree tree = ParseXml(svg);
        ExpectAccessibleSvg(tree, language == std::string("de") ? "Frequenzen der Moden" : "Mode frequencies",
                            language);
        std::map<std::string, std::string> positions; // data-position -> data-family
        for (const XmlElement* line : SpectrumLinesOf(tree)) {
            // The map would merge two lines at the same printed position; the ten expected ones
            // all differ.
            positions[line->attributes.at("data-position")] = line->attributes.at("data-family");
            EXPECT_EQ(line->attributes.count("data-degenerate"), 0u);
        }
        // Family s lies at (s + 1) * 0.411080 plus or minus whole numbers, within 0 to 2. For s =
        // 2 that is 1.233241 and, one less, 0.233241; for s = 4, 2.055402 is past the end and
        // gives 1.055402 and 0.055402.
        const std::map<std::string, std::string> expected = {
            {"0.411080", "0"}, {"1.411080", "0"}, {"0.822161", "1"}, {"1.822161", "1"}, {"0.233241", "2"},
            {"1.233241", "2"}, {"0.644321", "3"}, {"1.644321", "3"}, {"0.055402", "4"}, {"1.055402", "4"},
        };
        EXPECT_EQ(positions, expected) << language;
    }
    // The description has the German decimal comma, while the data attributes above keep the point
    // in both languages.
    const XmlTree de = ParseXml(SpectrumSvg(Settings(75, 75, 0), "de"));
    EXPECT_EQ(At(de, 2).text, "Resonanzfrequenzen der Moden TEM m,n,q in Vielfachen des freien Spektralbereichs von 0 "
                              "bis 2, für m + n = 0 bis 4: Modenabstand θ/π = 0,411080; keine Linien entartet.");
    // Labels: TEM00 for the fundamental family, m + n = s for the others.
    const std::string all = de.AllText(0);
    EXPECT_NE(all.find("TEM00"), std::string::npos);
    EXPECT_NE(all.find("m + n = 4"), std::string::npos);
    EXPECT_NE(all.find("1,5"), std::string::npos) << "axis numbers in the reader's form";
}

TEST(SpectrumSvg, NearConfocalLinesAreMarkedDegenerate)
{
    const XmlTree crowded = ParseXml(SpectrumSvg(Settings(67, 67, 4), "en"));
    ASSERT_EQ(crowded.error, "");
    const std::vector<const XmlElement*> lines = SpectrumLinesOf(crowded);
    // Five families with two lines each. The spacing 0.499911 is close to one half, so even
    // families gather just below 0.5 and 1.5 and odd ones just below 1 and 2: for s = 2, 3 *
    // 0.499911 = 1.499733.
    ASSERT_EQ(lines.size(), 10u);
    for (const XmlElement* line : lines)
        EXPECT_EQ(line->attributes.at("data-degenerate"), "true") << line->attributes.at("data-position");
    EXPECT_NE(At(crowded, 2).text.find("0.499911; 10 lines lie within 0.005"), std::string::npos)
        << At(crowded, 2).text;

    // Only families 0 and 4 meet at 0/63 shift -9.
    const XmlTree partly = ParseXml(SpectrumSvg(Settings(0, 63, -9), "de"));
    int degenerate = 0;
    for (const XmlElement* line : SpectrumLinesOf(partly)) {
        const bool marked = line->attributes.count("data-degenerate") > 0;
        const std::string family = line->attributes.at("data-family");
        // Families 0 and 4 are four spacings apart, so they meet when four spacings come close to
        // a whole number. Comparing for equality also catches a mark on families 1 to 3.
        EXPECT_EQ(marked, family == "0" || family == "4") << line->attributes.at("data-position");
        degenerate += marked ? 1 : 0;
    }
    // Two lines for each of the two families. The count also fails if there are no lines and the
    // loop above checks nothing.
    EXPECT_EQ(degenerate, 4);
}

TEST(SpectrumSvg, WithoutAModeTheAxisAndTheWordsForIt)
{
    for (const auto& [language, words] : {std::pair{"de", "keine stabile Mode"}, std::pair{"en", "no stable mode"}}) {
        const XmlTree tree = ParseXml(SpectrumSvg(Settings(30, 30, 0), language));
        ASSERT_EQ(tree.error, "");
        EXPECT_TRUE(SpectrumLinesOf(tree).empty());
        const int note = tree.ById("fv-spectrum-no-mode");
        ASSERT_GE(note, 0);
        EXPECT_EQ(At(tree, note).text, words);
    }
    EXPECT_EQ(SpectrumDescription(Settings(30, 30, 0), "en"),
              "Mode frequencies: no stable mode, so no resonance lines.");
}

std::vector<const XmlElement*> ChartPoints(const XmlTree& tree)
{
    std::vector<const XmlElement*> points;
    // Searching below the traced group keeps circles elsewhere in the chart out of the count.
    for (const int i : tree.Find("circle", tree.ById("fv-chart-traced")))
        points.push_back(&At(tree, i));
    return points;
}

TEST(RayChartSvg, TracedHeightsAsPointsAndTheWordsForThem)
{
    const XmlTree stable = ParseXml(RayChartSvg(Settings(75, 75, 0), 20, 40, "de"));
    ExpectAccessibleSvg(stable, "Strahlhöhe am linken Spiegel nach jedem Umlauf", "stable");
    const std::vector<const XmlElement*> points = ChartPoints(stable);
    // Two reflections make one round trip, so 40 reflections give 20 heights besides the start.
    ASSERT_EQ(points.size(), 21u) << "the start and 20 round trips";
    EXPECT_EQ(points[0]->attributes.at("data-height"), "20.000000");
    EXPECT_EQ(points[1]->attributes.at("data-height"), "-8.995684");
    EXPECT_EQ(points[20]->attributes.at("data-height"), "18.161778");
    EXPECT_EQ(At(stable, 2).text, "Ein Strahl, der 20 Pixel über der Achse startet, bleibt alle 40 Reflexionen lang "
                                  "zwischen den Spiegeln; am linken Spiegel erreicht seine Höhe höchstens 24,98 Pixel, "
                                  "paraxial vorhergesagt 25,01 Pixel.");
    // An M in the path data shows that the predicted curve was started; its heights are not
    // compared.
    const int paraxial = stable.ById("fv-chart-paraxial");
    ASSERT_GE(paraxial, 0);
    EXPECT_NE(At(stable, paraxial).attributes.at("d").find('M'), std::string::npos);

    // The unstable ray's points end with its sixth reflection, on the left
    // mirror at 32.68; the prediction grows past any picture and is cut.
    const std::string unstableSvg = RayChartSvg(Settings(50, 80, 0), 20, 40, "en");
    const XmlTree unstable = ParseXml(unstableSvg);
    ExpectAccessibleSvg(unstable, "Ray height on the left mirror after each round trip", "unstable");
    const std::vector<const XmlElement*> left = ChartPoints(unstable);
    // The start and the heights after reflections 2, 4 and 6.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[3]->attributes.at("data-height"), "32.679254");
    // The traced height stops at the sixth reflection, while the prediction is still given for all
    // 20 round trips.
    EXPECT_EQ(RayChartDescription(Settings(50, 80, 0), 20, 40, "en"),
              "A ray starting 20 pixels above the axis leaves the resonator after 6 reflections; on the left mirror "
              "its height reaches 32.68 pixels, 2173560052.16 pixels after 20 round trips by the paraxial "
              "prediction.");
    // The huge prediction must not reach the drawing as an exponent, an infinity or a non-number.
    // The search covers the chart's words as well: a text with "resonance" in it would fail on
    // "nan".
    for (const char* bad : {"e+", "e-0", "nan", "inf"})
        EXPECT_EQ(unstableSvg.find(bad), std::string::npos) << bad;
}

TEST(SpotDescription, TheModeTheBeamRadiusAndTheRim)
{
    // The braces give m and n in the order of the name TEM3,2. The rim is 75 pixels from the
    // centre on both mirrors, while the beam radius differs between them: 52.7 on the right, 30.3
    // on the left.
    EXPECT_EQ(SpotDescription(Settings(60, 64, -9), MirrorSide::Right, {3, 2}, "de"),
              "Fleck der Mode TEM3,2 auf dem rechten Spiegel, von vorn gesehen: Strahlradius 52,7 Pixel, der "
              "Spiegelrand 75,0 Pixel vom Mittelpunkt; je heller das Rot, desto stärker das Licht, grau außerhalb des "
              "Spiegels.");
    EXPECT_EQ(SpotDescription(Settings(60, 64, -9), MirrorSide::Left, {0, 0}, "en"),
              "Spot of the mode TEM0,0 on the left mirror, seen face-on: beam radius 30.3 pixels, the mirror's rim "
              "75.0 pixels from its centre; the brighter the red, the stronger the light, grey outside the mirror.");
    // Without a mode this phrase is the whole description, with no mirror or mode named.
    EXPECT_EQ(SpotDescription(Settings(30, 30, 0), MirrorSide::Left, {0, 0}, "en"), "no stable mode");
}

} // namespace
