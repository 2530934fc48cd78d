// The ray-height chart, the mode spectrum and the spot's words, read back as
// XML, against values worked out apart from the program (python3; see
// ray_test and mode_frequencies_test for the numbers' origin).
#include "support/scene_fixture.h"
#include "support/xml_tree.h"

#include "picture/frequency_chart.h"
#include "picture/ray_chart.h"
#include "picture/spot.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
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
    const std::map<std::string_view, std::string> titles = {{"de", "Frequenzen der Moden"}, {"en", "Mode frequencies"}};
    for (const std::string_view code : LanguageCodes()) {
        const std::string language(code);
        const std::string svg = SpectrumSvg(Settings(75, 75, 0), language);
        const XmlTree tree = ParseXml(svg);
        ExpectAccessibleSvg(tree, titles.contains(code) ? titles.at(code) : std::string(Word(code, "spectrum.title")),
                            language);
        std::map<std::string, std::string> positions; // data-position -> data-family
        for (const XmlElement* line : SpectrumLinesOf(tree)) {
            positions[line->attributes.at("data-position")] = line->attributes.at("data-family");
            EXPECT_EQ(line->attributes.count("data-degenerate"), 0u);
        }
        const std::map<std::string, std::string> expected = {
            {"0.411080", "0"}, {"1.411080", "0"}, {"0.822161", "1"}, {"1.822161", "1"}, {"0.233241", "2"},
            {"1.233241", "2"}, {"0.644321", "3"}, {"1.644321", "3"}, {"0.055402", "4"}, {"1.055402", "4"},
        };
        EXPECT_EQ(positions, expected) << language;
    }
    const XmlTree de = ParseXml(SpectrumSvg(Settings(75, 75, 0), "de"));
    EXPECT_EQ(At(de, 2).text, "Resonanzfrequenzen der Moden TEM m,n,q in Vielfachen des freien Spektralbereichs von 0 "
                              "bis 2, für m + n = 0 bis 4: Modenabstand θ/π = 0,411080; keine Linien entartet.");
    // Labels: TEM00 for the fundamental family, m + n = s for the others,
    // with the position in the reader's form where there is room; every
    // line's own words for the page to show on pointing.
    const std::string all = de.AllText(0);
    EXPECT_NE(all.find("TEM00"), std::string::npos);
    EXPECT_NE(all.find("0,411080"), std::string::npos);
    EXPECT_NE(all.find("m + n = 2"), std::string::npos);
    EXPECT_NE(all.find("1,5"), std::string::npos) << "axis numbers in the reader's form";
    std::vector<std::string> words;
    for (const XmlElement* line : SpectrumLinesOf(de))
        words.push_back(line->attributes.at("data-words"));
    EXPECT_EQ(words.front(), "TEM00 bei 0,411080");
    EXPECT_EQ(words.back(), "m + n = 4 bei 1,055402");
}

// WCAG's relative luminance of an sRGB colour "#rrggbb".
double Luminance(const std::string& hex)
{
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// Every text's colour at least 4.5 : 1 against the charts' white, in
// settings that show every family; the element's own fill or its group's.
TEST(SpectrumSvg, EveryTextReadsAgainstTheWhite)
{
    for (const ResonatorInputs& in : {Settings(75, 75, 0), Settings(67, 67, 4), Settings(0, 63, -9)}) {
        for (const std::string& svg : {SpectrumSvg(in, "de"), RayChartSvg(in, 20, 40, "en")}) {
            const XmlTree tree = ParseXml(svg);
            ASSERT_EQ(tree.error, "");
            for (const int i : tree.Find("text")) {
                std::string fill = "#000000";
                for (int e = i; e >= 0; e = At(tree, e).parent) {
                    if (At(tree, e).attributes.count("fill") > 0) {
                        fill = At(tree, e).attributes.at("fill");
                        break;
                    }
                }
                const double ratio = 1.05 / (Luminance(fill) + 0.05);
                EXPECT_GE(ratio, 4.5) << fill << " " << tree.AllText(i);
            }
        }
    }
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
    for (const auto& [language, words] : {std::pair{"de", "keine stabile Mode"}, std::pair{"en", "No stable mode"}}) {
        const XmlTree tree = ParseXml(SpectrumSvg(Settings(30, 30, 0), language));
        ASSERT_EQ(tree.error, "");
        EXPECT_TRUE(SpectrumLinesOf(tree).empty());
        const int note = tree.ById("fv-spectrum-no-mode");
        ASSERT_GE(note, 0);
        EXPECT_EQ(At(tree, note).text, words);
        // The axis' ν_FSR with its index lowered, the words after it back on the line.
        const auto axis = std::find_if(tree.elements.begin(), tree.elements.end(),
                                       [](const XmlElement& e) { return e.name == "tspan" && e.text == "FSR"; });
        ASSERT_NE(axis, tree.elements.end());
        EXPECT_EQ(axis->attributes.at("dy"), "0.3em");
        const int text = axis->parent;
        EXPECT_EQ(tree.elements[static_cast<std::size_t>(text)].text, "\u03bd / \u03bd");
        const std::vector<int> spans = tree.Find("tspan", text);
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(tree.elements[static_cast<std::size_t>(spans[1])].attributes.at("dy"), "-0.27em");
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
    ASSERT_EQ(points.size(), 21u) << "the start and 20 round trips";
    EXPECT_EQ(points[0]->attributes.at("data-height"), "20.000000");
    EXPECT_EQ(points[1]->attributes.at("data-height"), "-8.995684");
    EXPECT_EQ(points[20]->attributes.at("data-height"), "18.161778");
    EXPECT_EQ(At(stable, 2).text,
              "Ein Strahl, der 20 Pixel über der Achse startet, bleibt alle 40 Reflexionen lang "
              "zwischen den Spiegeln; am linken Spiegel erreicht seine Höhe höchstens 24,98 Pixel. "
              "Paraxial vorhergesagt: höchstens 25,01 Pixel, nach 10 Umläufen; nach dem letzten, dem "
              "20. Umlauf, 18,38 Pixel.");
    const int paraxial = stable.ById("fv-chart-paraxial");
    ASSERT_GE(paraxial, 0);
    EXPECT_NE(At(stable, paraxial).attributes.at("d").find('M'), std::string::npos);

    // The unstable ray's points end with its sixth reflection, on the left
    // mirror at 32.68; the prediction passes the mirror's edge (75) after 4
    // round trips (-96.73) and grows on.
    const std::string unstableSvg = RayChartSvg(Settings(50, 80, 0), 20, 40, "en");
    const XmlTree unstable = ParseXml(unstableSvg);
    ExpectAccessibleSvg(unstable, "Ray height on the left mirror after each round trip", "unstable");
    const std::vector<const XmlElement*> left = ChartPoints(unstable);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[3]->attributes.at("data-height"), "32.679254");
    EXPECT_EQ(RayChartDescription(Settings(50, 80, 0), 20, 40, "en"),
              "A ray starting 20 pixels above the axis leaves the resonator after 6 reflections; on the left mirror "
              "its height reaches 32.68 pixels. By the paraxial prediction the height grows beyond the mirror's edge, "
              "first after 4 round trips, and does not come back.");
    for (const char* bad : {"e+", "e-0", "nan", "inf"})
        EXPECT_EQ(unstableSvg.find(bad), std::string::npos) << bad;
}

// The path's points as numbers, each command letter dropped.
std::vector<double> PathNumbers(const std::string& d, int& moves)
{
    std::vector<double> numbers;
    moves = 0;
    std::string token;
    for (const char c : d + " ") {
        if (c == 'M' || c == 'L' || c == ' ') {
            if (!token.empty())
                numbers.push_back(std::stod(token));
            token.clear();
            moves += c == 'M' ? 1 : 0;
        } else {
            token += c;
        }
    }
    return numbers;
}

// At 0/61 (g1 g2 = 0.9885, stable) the prediction swings to -228.00 after 8
// round trips, beyond the plot (its edge at 90), and is back after 16
// (47.45): the line is cut at the plot's edge and goes on where it returns,
// until it leaves again toward 200.25 after 20.
// One reflection and one round trip in the singular: at the start settings
// the ray leaves after its first reflection, at 75/75 it stays for one.
TEST(RayChartSvg, OneReflectionAndOneRoundTripInTheSingular)
{
    EXPECT_EQ(RayChartDescription(Settings(30, 30, 0), 20, 40, "de"),
              "Ein Strahl, der 20 Pixel über der Achse startet, verlässt den Resonator nach 1 Reflexion; am linken "
              "Spiegel erreicht seine Höhe 20,00 Pixel. Paraxial vorhergesagt wächst die Höhe über den Spiegelrand "
              "hinaus, zuerst nach 1 Umlauf, und kehrt nicht zurück.");
    EXPECT_EQ(RayChartDescription(Settings(30, 30, 0), 20, 40, "en"),
              "A ray starting 20 pixels above the axis leaves the resonator after 1 reflection; on the left mirror "
              "its height reaches 20.00 pixels. By the paraxial prediction the height grows beyond the mirror's "
              "edge, first after 1 round trip, and does not come back.");
    EXPECT_EQ(RayChartDescription(Settings(75, 75, 0), 20, 1, "en"),
              "A ray starting 20 pixels above the axis stays between the mirrors for its 1 reflection; on the left "
              "mirror its height reaches at most 20.00 pixels. By the paraxial prediction: at most 20.00 pixels, "
              "after 0 round trips; after the last, round trip 1, \u22128.97 pixels.");
}

TEST(RayChartSvg, AStablePredictionIsClippedAndComesBack)
{
    const XmlTree chart = ParseXml(RayChartSvg(Settings(0, 61, 0), 20, 40, "de"));
    ASSERT_EQ(chart.error, "");
    int moves = 0;
    const std::vector<double> numbers = PathNumbers(At(chart, chart.ById("fv-chart-paraxial")).attributes.at("d"),
                                                    moves);
    EXPECT_EQ(moves, 2) << "one piece before it leaves, one after it comes back";
    ASSERT_EQ(numbers.size() % 2, 0u);
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        EXPECT_TRUE(numbers[i] >= 80.0 && numbers[i] <= 610.0) << numbers[i];
        EXPECT_TRUE(numbers[i + 1] >= 50.0 && numbers[i + 1] <= 290.0) << numbers[i + 1];
    }
    // Out again at the top between round trips 16 (47.45) and 17 (94.01).
    EXPECT_NEAR(numbers[numbers.size() - 2], 80.0 + (16.0 + (90.0 - 47.45) / (94.01 - 47.45)) * 530.0 / 20.0, 0.05);
    EXPECT_EQ(numbers.back(), 50.0);
    EXPECT_NE(At(chart, 2).text.find("Paraxial vorhergesagt: höchstens 228,00 Pixel, nach 8 Umläufen; nach dem "
                                     "letzten, dem 20. Umlauf, 200,25 Pixel."),
              std::string::npos)
        << At(chart, 2).text;
}

// Every slider pair of a 21 x 21 grid at 1000 reflections, and both mirrors
// at slider 0 from 328 on, where the prediction overflows: a chart with
// finite numbers in the plot, words without absurd numbers.
TEST(RayChartSvg, ManyReflectionsOnAnUnstableSettingStillGiveAChart)
{
    std::vector<std::pair<ResonatorInputs, std::int32_t>> cases;
    for (int left = 0; left <= 100; left += 5)
        for (int right = 0; right <= 100; right += 5)
            cases.emplace_back(Settings(left, right, 0), 1000);
    for (const std::int32_t bounces : {328, 329, 500, 1000})
        cases.emplace_back(Settings(0, 0, 0), bounces);
    for (const auto& [inputs, bounces] : cases) {
        const std::string where = std::to_string(inputs.LeftSliderPosition) + "/"
                                + std::to_string(inputs.RightSliderPosition) + " " + std::to_string(bounces);
        std::string svg;
        ASSERT_NO_THROW(svg = RayChartSvg(inputs, 20, bounces, "de")) << where;
        const XmlTree chart = ParseXml(svg);
        ASSERT_EQ(chart.error, "") << where;
        int moves = 0;
        for (const double n : PathNumbers(At(chart, chart.ById("fv-chart-paraxial")).attributes.at("d"), moves))
            ASSERT_TRUE(n >= 50.0 && n <= 610.0) << where << ": " << n;
        // No number of more than seven digits before its decimal comma.
        const std::string words = At(chart, 2).text;
        std::size_t run = 0;
        for (const char c : words) {
            run = (c >= '0' && c <= '9') ? run + 1 : 0;
            ASSERT_LE(run, 7u) << where << ": " << words;
        }
    }
}

TEST(SpotDescription, TheModeTheBeamRadiusAndTheRim)
{
    EXPECT_EQ(SpotDescription(Settings(60, 64, -9), MirrorSide::Right, {3, 2}, "de"),
              "Fleck der Mode TEM3,2 auf dem rechten Spiegel, von vorn gesehen: Strahlradius 52,7 Pixel, der "
              "Spiegelrand 75,0 Pixel vom Mittelpunkt; je heller das Rot, desto stärker das Licht, grau außerhalb des "
              "Spiegels.");
    EXPECT_EQ(SpotDescription(Settings(60, 64, -9), MirrorSide::Left, {0, 0}, "en"),
              "Spot of the mode TEM0,0 on the left mirror, seen face-on: beam radius 30.3 pixels, the mirror's rim "
              "75.0 pixels from its centre; the brighter the red, the stronger the light, grey outside the mirror.");
    EXPECT_EQ(SpotDescription(Settings(30, 30, 0), MirrorSide::Left, {0, 0}, "en"), "No stable mode");
}

} // namespace
