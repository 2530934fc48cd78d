// The stability diagram read back as XML: well-formed, with the parts a
// classroom needs, and the points where the plane puts them.
#include "support/scene_fixture.h"
#include "support/xml_tree.h"

#include "picture/stability_diagram.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The index must be a real element: the -1 that ById gives for an unknown id would wrap to a huge
// position, so callers assert on it first. A missing attribute makes at() throw, which fails the
// test.
double Attribute(const XmlTree& tree, const int element, const std::string& name)
{
    return std::stod(tree.elements[static_cast<std::size_t>(element)].attributes.at(name));
}

// Turns drawn coordinates back into g values through the frame's inverse, so tests compare in the
// plane's own units. At 80 units per g, a coordinate rounded to two decimals is off by at most
// 0.005 / 80 = 0.0000625, which fits the 1e-4 the callers allow.
GPoint CircleCentre(const XmlTree& tree, const int circle)
{
    return StabilityDiagramFrame().PointAt(Attribute(tree, circle, "cx"), Attribute(tree, circle, "cy"));
}

// The parser is tested first because the tests below take an empty error as proof that a diagram
// is well-formed.
TEST(XmlTree, TellsBrokenDocumentsApart)
{
    EXPECT_EQ(ParseXml("<?xml version=\"1.0\"?>\n<a x=\"1\"><b/><c>t &amp; u</c></a>\n").error, "");
    // In turn: crossed tags, an unclosed root, an unquoted value, a repeated attribute, two roots,
    // an entity XML does not predefine, a raw < in a value, text before the root, and an empty
    // document.
    for (const char* broken : {"<a><b></a></b>", "<a>", "<a x=1/>", "<a x=\"1\" x=\"2\"/>", "<a/><b/>", "<a>&nbsp;</a>",
                               "<a y=\"<\"/>", "text<a/>", ""})
        EXPECT_NE(ParseXml(broken).error, "") << broken;
}

TEST(DiagramFrame, MapsThePlaneOntoThePlotAndBack)
{
    const DiagramFrame f = StabilityDiagramFrame();
    // -5..1.5 on 520 units from (70, 50): 80 units per unit of g.
    EXPECT_EQ(f.XOf(-5.0), 70.0);
    // 70 + 6.5 * 80 = 590.
    EXPECT_EQ(f.XOf(1.5), 590.0);
    EXPECT_EQ(f.XOf(0.0), 470.0);
    // SVG's y grows downwards, so the largest g2 lies at the top edge and g2 = 0 at 50 + 1.5 * 80
    // = 170.
    EXPECT_EQ(f.YOf(1.5), 50.0);
    EXPECT_EQ(f.YOf(0.0), 170.0);
    EXPECT_EQ(f.YOf(-5.0), 570.0);
    // Points within the range and on its corner; PointAt must undo XOf and YOf up to rounding.
    for (const GPoint p : {GPoint{-4.59, 1.0}, GPoint{0.28, -0.74}, GPoint{1.5, -5.0}}) {
        const GPoint back = f.PointAt(f.XOf(p.g1), f.YOf(p.g2));
        EXPECT_NEAR(back.g1, p.g1, 1e-12);
        EXPECT_NEAR(back.g2, p.g2, 1e-12);
    }
    // Every point the sliders reach lies inside, at either end of the shift.
    for (const int shift : {ShiftSlider.min, ShiftSlider.max}) {
        const std::vector<double> g = ReachableG(Settings(30, 30, shift));
        // front() stands for the smallest g, so the list has to be ascending. With both sliders at
        // 0 and shift 14, g is about -4.59, which leaves 0.41 to the edge at -5.
        EXPECT_GT(g.front(), f.gMin + 0.2);
        // As g = 1 - L / R with positive L and R, no setting exceeds the 1 of a flat mirror.
        EXPECT_LT(1.0, f.gMax - 0.2);
    }
}

TEST(StabilityDiagramSvg, IsAStandaloneAccessibleSvg)
{
    const std::string svg = StabilityDiagramSvg(Settings(75, 75, 0));
    const XmlTree tree = ParseXml(svg);
    ASSERT_EQ(tree.error, "");
    // Elements are indexed in document order, so 0 is the root and 1 and 2 are its first two
    // descendants.
    const XmlElement& root = tree.elements[0];
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(root.attributes.at("xmlns:xlink"), "http://www.w3.org/1999/xlink");
    EXPECT_EQ(root.attributes.at("version"), "1.1");
    EXPECT_EQ(root.attributes.at("viewBox"), "0 0 660.00 660.00");
    EXPECT_EQ(root.attributes.at("width"), "660.00");
    EXPECT_EQ(root.attributes.at("role"), "img");
    // The title comes first, as assistive technology expects.
    ASSERT_GE(tree.elements.size(), 3u);
    EXPECT_EQ(tree.elements[1].name, "title");
    EXPECT_EQ(tree.elements[1].text, "Stabilitätsdiagramm des Resonators");
    EXPECT_EQ(tree.elements[2].name, "desc");
    // g = 1 - 405 / 559.184 = 0.2757, written with a decimal comma in the default language,
    // German.
    EXPECT_NE(tree.elements[2].text.find("g1 = 0,28, g2 = 0,28: stabil"), std::string::npos);

    // Fixed decimals only: no exponent, no NaN, no infinity anywhere.
    for (const char* bad : {"e+", "e-0", "nan", "inf"})
        EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
    // Drawing the same inputs twice must give identical bytes, so nothing may depend on state left
    // by an earlier call.
    EXPECT_EQ(svg, StabilityDiagramSvg(Settings(75, 75, 0)));
}

// The font size an element's text is drawn at, in viewBox units: its own or
// its nearest ancestor's, a percentage taken of the parent's.
double FontSize(const XmlTree& tree, const int element)
{
    // The recursion climbs the parent indices and ends here, once it has passed the root.
    if (element < 0)
        return 16.0; // the browser's default
    const XmlElement& e = tree.elements[static_cast<std::size_t>(element)];
    const auto size = e.attributes.find("font-size");
    if (size == e.attributes.end())
        return FontSize(tree, e.parent);
    // A percentage scales the inherited size, so 75% inside a parent of 24 gives 18; nested
    // percentages multiply.
    if (size->second.back() == '%')
        return FontSize(tree, e.parent) * std::stod(size->second) / 100.0;
    return std::stod(size->second);
}

// The page shows the diagram in a page that holds other SVG, so its ids and
// its style stay its own; its text is large enough to read at half its size.
TEST(StabilityDiagramSvg, OwnNamesAndLegibleText)
{
    const std::string svg = StabilityDiagramSvg(Settings(30, 30, 0, true, false));
    const XmlTree tree = ParseXml(svg);
    ASSERT_EQ(tree.error, "");
    const std::string prefix = "fv-diagram-";
    std::set<std::string> ids;
    // One pass in document order: each id is recorded as it is met, and the references are checked
    // against the ids known so far.
    for (const XmlElement& e : tree.elements) {
        if (const auto id = e.attributes.find("id"); id != e.attributes.end()) {
            // rfind with start position 0 can match only at the beginning, so this is a
            // starts-with test.
            EXPECT_EQ(id->second.rfind(prefix, 0), 0u) << id->second;
            ids.insert(id->second);
        }
        if (const auto href = e.attributes.find("xlink:href"); href != e.attributes.end()) {
            // substr(1) drops the leading #. The target has to stand before its use in the
            // document, since later ids are not in the set yet.
            EXPECT_EQ(ids.count(href->second.substr(1)), 1u) << href->second;
        }
        if (const auto clip = e.attributes.find("clip-path"); clip != e.attributes.end()) {
            EXPECT_EQ(clip->second, "url(#" + prefix + "plot)");
        }
        if (const auto css = e.attributes.find("class"); css != e.attributes.end()) {
            EXPECT_EQ(css->second.rfind(prefix, 0), 0u) << css->second;
        }
    }
    // The attribute is a list of ids separated by spaces. It is checked after the loop because the
    // root comes before the elements it refers to.
    std::istringstream labelledBy(tree.elements[0].attributes.at("aria-labelledby"));
    for (std::string id; labelledBy >> id;)
        EXPECT_EQ(ids.count(id), 1u) << id;
    const std::vector<int> styles = tree.Find("style");
    ASSERT_EQ(styles.size(), 1u);
    const std::string& rules = tree.elements[static_cast<std::size_t>(styles[0])].text;
    // Each step jumps just past the next closing brace, so the style text must be rules set
    // directly one after another, with no white space between or after them. Every rule has to
    // begin with a class selector carrying the prefix.
    for (std::size_t rule = 0; rule < rules.size(); rule = rules.find('}', rule) + 1)
        EXPECT_EQ(rules.compare(rule, prefix.size() + 1, "." + prefix), 0) << rules.substr(rule);

    // The page shows the 660 units no narrower than 320 pixels.
    for (const char* name : {"text", "tspan"})
        for (const int t : tree.Find(name))
            EXPECT_GE(FontSize(tree, t) * 320.0 / 660.0, 11.0) << tree.AllText(t);
    // The borderline verdict is worded "Grenzfall", as the BothFlat case below expects.
    EXPECT_EQ(svg.find("grenzstabil"), std::string::npos);
}

TEST(StabilityDiagramSvg, LabelsAndLandmarks)
{
    const XmlTree tree = ParseXml(StabilityDiagramSvg(Settings(30, 30, 0)));
    ASSERT_EQ(tree.error, "");
    // A multiset, because the checks depend on how often a label occurs and not just on whether it
    // does.
    std::multiset<std::string> texts;
    for (const int t : tree.Find("text"))
        texts.insert(tree.AllText(t));
    for (const char* label : {"plan-parallel", "konfokal", "konzentrisch", "g 1", "g 2"})
        EXPECT_EQ(texts.count(label), 1u) << label;
    EXPECT_EQ(texts.count("stabil"), 3u); // both quadrants and the legend
    EXPECT_EQ(texts.count("instabil"), 3u);
    // The three bytes are the UTF-8 minus sign. The literal is split after them because a hex
    // escape takes every hex digit that follows and would swallow the 5 or the 1.
    for (const char* tick : {"\xE2\x88\x92"
                             "5",
                             "\xE2\x88\x92"
                             "1",
                             "0", "1"})
        EXPECT_EQ(texts.count(tick), 2u) << tick; // on either axis

    const int landmarks = tree.ById("fv-diagram-landmarks");
    ASSERT_NE(landmarks, -1);
    const std::vector<int> circles = tree.Find("circle", landmarks);
    ASSERT_EQ(circles.size(), 3u);
    // The order is that of the circles in the document. With equal mirrors, g = 1 - L / R gives 1
    // for flat ones, 0 for R = L and -1 for R = L / 2.
    const GPoint expected[] = {{1.0, 1.0}, {0.0, 0.0}, {-1.0, -1.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const GPoint p = CircleCentre(tree, circles[i]);
        EXPECT_NEAR(p.g1, expected[i].g1, 1e-4) << i;
        EXPECT_NEAR(p.g2, expected[i].g2, 1e-4) << i;
    }

    // Both branches of the hyperbola, each a path through points on g1 g2 = 1.
    const int hyperbola = tree.ById("fv-diagram-hyperbola");
    ASSERT_NE(hyperbola, -1);
    const std::vector<int> branches = tree.Find("path", hyperbola);
    ASSERT_EQ(branches.size(), 2u);
    for (const int branch : branches) {
        // The path is read as repeated triples of a command letter, x and y. Reading stops at the
        // first thing that does not fit, so the point count below also catches a path that broke
        // off early.
        std::istringstream d(tree.elements[static_cast<std::size_t>(branch)].attributes.at("d"));
        char command = 0;
        double x = 0.0;
        double y = 0.0;
        int points = 0;
        while (d >> command >> x >> y) {
            const GPoint p = StabilityDiagramFrame().PointAt(x, y);
            // Near g = -5 a rounding error of 0.0000625 in one factor moves the product by about
            // 0.0003, well within 0.01.
            EXPECT_NEAR(p.g1 * p.g2, 1.0, 0.01) << p.g1;
            ++points;
        }
        EXPECT_GT(points, 20);
    }
}

// The same diagram in English: every word from the English catalogue, the
// numbers with a decimal point, and no German word left over.
TEST(StabilityDiagramSvg, WordsInEnglish)
{
    const std::string svg = StabilityDiagramSvg(Settings(30, 30, 0), "en");
    const XmlTree tree = ParseXml(svg);
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(tree.elements[1].text, "Stability diagram of the resonator");
    EXPECT_EQ(
        tree.elements[2].text,
        "The g1-g2 plane with g = 1 \u2212 L/R for each mirror. The resonator is stable between the axes and the "
        "hyperbola g1 \u00b7 g2 = 1 (green). Marked: plane-parallel (1, 1), confocal (0, 0), concentric (\u22121, "
        "\u22121). Grey dots: every setting of the sliders. Red dot: g1 = \u22121.96, g2 = \u22121.96: "
        "unstable.");
    std::multiset<std::string> texts;
    for (const int t : tree.Find("text"))
        texts.insert(tree.AllText(t));
    for (const char* label : {"plane-parallel", "confocal", "concentric", "Current setting", "Reachable", "Stable"})
        EXPECT_EQ(texts.count(label), 1u) << label;
    // Twice in the plot; the legend's caption is "Stable".
    EXPECT_EQ(texts.count("stable"), 2u);
    EXPECT_EQ(texts.count("unstable"), 3u);
    EXPECT_EQ(texts.count("\u22125"), 2u);
    for (const char* german : {"stabil", "Grenzfall", "konfokal", "Einstellung", "erreichbar", "Ebene", ",96"})
        EXPECT_EQ(svg.find(german), std::string::npos) << german;
    // Only the words differ: every shape is where the German diagram has it.
    const XmlTree german = ParseXml(StabilityDiagramSvg(Settings(30, 30, 0)));
    ASSERT_EQ(german.elements.size(), tree.elements.size());
    for (std::size_t i = 0; i < tree.elements.size(); ++i)
        EXPECT_EQ(german.elements[i].attributes, tree.elements[i].attributes) << i;
}

// One slider setting with the title its dot must carry; the name also becomes part of the test's
// name.
struct CurrentCase {
    const char* name;
    ResonatorInputs inputs;
    std::string title;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const CurrentCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurrentPoint : public ::testing::TestWithParam<CurrentCase> {};

// The current setting's dot lies where its g's are, and says so in words.
TEST_P(CurrentPoint, SitsAtItsGValues)
{
    const CurrentCase& c = GetParam();
    const XmlTree tree = ParseXml(StabilityDiagramSvg(c.inputs));
    ASSERT_EQ(tree.error, "");
    const int current = tree.ById("fv-diagram-current");
    ASSERT_NE(current, -1);
    const std::vector<int> titles = tree.Find("title", current);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(tree.elements[static_cast<std::size_t>(titles[0])].text, c.title);
    const std::vector<int> circles = tree.Find("circle", current);
    ASSERT_EQ(circles.size(), 1u);
    const GPoint at = CircleCentre(tree, circles[0]);
    // The position is compared with the model's own g values, while the title is compared with
    // literal text, so number format and verdict are checked independently of the code.
    const GPoint g = GPointOf(c.inputs);
    EXPECT_NEAR(at.g1, g.g1, 1e-4);
    EXPECT_NEAR(at.g2, g.g2, 1e-4);
}

// The verdicts follow the product g1 g2: ConcentricSide has about 0.46 and is stable, BothFlat has
// exactly 1 and is the borderline case, and the start state has about 3.8 and is unstable.
// GoogleTest accepts only letters, digits and underscores in the generated names.
INSTANTIATE_TEST_SUITE_P(
    Settings, CurrentPoint,
    ::testing::Values(CurrentCase{"Sliders75", Settings(75, 75, 0), "g1 = 0,28, g2 = 0,28: stabil"},
                      CurrentCase{"StartState", Settings(30, 30, 0),
                                  "g1 = \xE2\x88\x92"
                                  "1,96, g2 = \xE2\x88\x92"
                                  "1,96: instabil"},
                      CurrentCase{"ConcentricSide", Settings(45, 55, -5),
                                  "g1 = \xE2\x88\x92"
                                  "0,98, g2 = \xE2\x88\x92"
                                  "0,47: stabil"},
                      CurrentCase{"BothFlat", Settings(30, 30, 0, true, true), "g1 = 1,00, g2 = 1,00: Grenzfall"},
                      CurrentCase{"LeftFlatRight100", Settings(30, 100, 14, true, false),
                                  "g1 = 1,00, g2 = 0,79: stabil"},
                      CurrentCase{"SmallestRadiiWidestShift", Settings(0, 0, 14),
                                  "g1 = \xE2\x88\x92"
                                  "4,59, g2 = \xE2\x88\x92"
                                  "4,59: instabil"}),
    [](const ::testing::TestParamInfo<CurrentCase>& p) { return p.param.name; });

// A wider picture than designed puts the mirrors farther apart than the plane
// shows: the dot stays on the frame's edge and the title says it lies outside.
TEST(StabilityDiagramSvg, APointBeyondTheRangeIsMarkedAtTheEdge)
{
    const ResonatorInputs wide = Settings(0, 100, 0, false, false, 1000, DesignedPictureHeight);
    // Guards the premise: if this setting ever came to lie within the plane, the checks below
    // would no longer test the edge.
    ASSERT_LT(GPointOf(wide).g1, -10.0);
    const XmlTree tree = ParseXml(StabilityDiagramSvg(wide));
    ASSERT_EQ(tree.error, "");
    const int current = tree.ById("fv-diagram-current");
    ASSERT_NE(current, -1);
    const std::string title = tree.elements[static_cast<std::size_t>(tree.Find("title", current)[0])].text;
    EXPECT_NE(title.find("außerhalb"), std::string::npos) << title;
    const XmlTree english = ParseXml(StabilityDiagramSvg(wide, "en"));
    EXPECT_EQ(english.elements[static_cast<std::size_t>(english.Find("title", current)[0])].text,
              "g1 = \u221211.80, g2 = 0.52: unstable (outside the part shown)");
    const GPoint at = CircleCentre(tree, tree.Find("circle", current)[0]);
    // Only the coordinate out of range is clamped: g1 = -11.80 is drawn at -5, while g2 = 0.52
    // keeps its true height.
    EXPECT_NEAR(at.g1, StabilityDiagramFrame().gMin, 1e-4);
    EXPECT_NEAR(at.g2, GPointOf(wide).g2, 1e-4);
}

// Faintly, every point the sliders reach: the row of g1's (positions and flat)
// repeated at every g2 of the same list.
TEST(StabilityDiagramSvg, EveryReachablePoint)
{
    const ResonatorInputs in = Settings(30, 30, -9);
    std::vector<double> g = ReachableG(in);
    // ReachableG leaves out the flat mirror, whose g is 1. It goes last because rows and columns
    // are compared by index below, so the order counts.
    g.push_back(1.0);
    const DiagramFrame f = StabilityDiagramFrame();
    const XmlTree tree = ParseXml(StabilityDiagramSvg(in));
    ASSERT_EQ(tree.error, "");

    const int row = tree.ById("fv-diagram-reach-row");
    ASSERT_NE(row, -1);
    // Each point is a move to x, y followed by a one-letter command with a single number, which
    // makes five values per pass.
    std::istringstream d(tree.elements[static_cast<std::size_t>(row)].attributes.at("d"));
    std::vector<double> xs;
    char move = 0;
    char step = 0;
    double x = 0.0;
    double y = 0.0;
    double h = 0.0;
    while (d >> move >> x >> y >> step >> h) {
        ASSERT_EQ(move, 'M');
        xs.push_back(x);
    }
    // Without equal sizes the loop could run past the end of xs.
    ASSERT_EQ(xs.size(), g.size());
    for (std::size_t i = 0; i < g.size(); ++i)
        EXPECT_NEAR(xs[i], f.XOf(g[i]), 0.005) << i;

    const int reachable = tree.ById("fv-diagram-reachable");
    ASSERT_NE(reachable, -1);
    // Each use element repeats the whole row at another height, so n elements sharing one path of
    // n points show all n * n combinations.
    const std::vector<int> uses = tree.Find("use", reachable);
    ASSERT_EQ(uses.size(), g.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(tree.elements[static_cast<std::size_t>(uses[i])].attributes.at("xlink:href"),
                  "#fv-diagram-reach-row");
        // The 0.005 is the largest error that rounding to two decimals causes.
        EXPECT_NEAR(Attribute(tree, uses[i], "y"), f.YOf(g[i]), 0.005) << i;
    }
}

// A page keeps the diagram and replaces only the point's parts while the
// backdrop key stays: the diagram of one setting, its description and point
// swapped for another's of the same key, is that setting's diagram.
TEST(StabilityDiagramSvg, ThePointsPartsAreAllThatMovesUnderOneBackdrop)
{
    const auto swapped = [](std::string svg, const DiagramPointParts& from, const DiagramPointParts& to) {
        const auto escaped = [](const std::string& text) {
            std::string out;
            for (const char c : text)
                out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
            return out;
        };
        for (const auto& [old, now] :
             {std::pair{escaped(from.description), escaped(to.description)}, std::pair{from.point, to.point}}) {
            const std::size_t at = svg.find(old);
            EXPECT_NE(at, std::string::npos) << old;
            if (at != std::string::npos)
                svg.replace(at, old.size(), now);
        }
        return svg;
    };
    const int wide = 1000;
    const struct {
        ResonatorInputs from;
        ResonatorInputs to;
    } moves[] = {
        {Settings(30, 30, 0), Settings(75, 75, 0)},
        {Settings(0, 100, 14), Settings(100, 0, 14, true, false)},
        {Settings(60, 64, -9, false, true), Settings(60, 64, -9, true, true)},
        // Out of the part shown: the ring and its arrow.
        {Settings(50, 50, 0, false, false, wide), Settings(0, 100, 0, false, false, wide)},
    };
    for (const std::string_view code : LanguageCodes()) {
        const std::string language(code);
        for (const auto& [from, to] : moves) {
            ASSERT_EQ(StabilityDiagramBackdropKey(from, language), StabilityDiagramBackdropKey(to, language));
            const DiagramPointParts a = StabilityDiagramPoint(from, language);
            const DiagramPointParts b = StabilityDiagramPoint(to, language);
            EXPECT_NE(a.point, b.point);
            EXPECT_EQ(swapped(StabilityDiagramSvg(from, language), a, b), StabilityDiagramSvg(to, language));
        }
    }
    EXPECT_NE(swapped(StabilityDiagramSvg(Settings(30, 30, 0)), StabilityDiagramPoint(Settings(30, 30, 0)),
                      StabilityDiagramPoint(Settings(30, 30, 0, false, false, wide))),
              StabilityDiagramSvg(Settings(30, 30, 0, false, false, wide)))
        << "a wider picture changes the reachable points";
    // Whatever changes more than the point changes the key.
    const std::string key = StabilityDiagramBackdropKey(Settings(30, 30, 0), "de");
    for (const auto& [inputs, language] :
         {std::pair{Settings(30, 30, 1), "de"}, std::pair{Settings(30, 30, 0), "en"},
          std::pair{Settings(30, 30, 0, false, false, wide), "de"},
          std::pair{Settings(30, 30, 0, false, false, DesignedPictureWidth, 200), "de"}})
        EXPECT_NE(StabilityDiagramBackdropKey(inputs, language), key);
}

} // namespace
