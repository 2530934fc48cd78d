/*
 * Draws two SVG charts of light in the resonator: power against round trips on a logarithmic axis,
 * and amplitude across the left mirror after a given number of round trips. Both open with Header,
 * add axes, clipped curves, hidden readings and a legend, and close the document themselves. The
 * profile chart first gathers its sampled curves in a Profile, scaled to equal power, and then
 * maps them to the page. The code reads the first mode without a check, so `modes` must not be
 * empty, and the flash's vectors are indexed by round trip, with entry 0 the start.
 */
#include "picture/light_chart.h"

#include "model/mode.h"
#include "picture/light_words.h"
#include "picture/svg_writer.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using svg::Line;
using svg::Num;
using svg::Text;

constexpr double Width = 640.0;
constexpr double HeightUnits = 380.0;
// The plot's frame, shared by both charts, spans x from 90 to 610 and y from 50 to 290.
constexpr double PlotLeft = 90.0;
constexpr double PlotTop = 50.0;
constexpr double PlotWidth = 520.0;
constexpr double PlotHeight = 240.0;
constexpr int Decades = 6; // 1 down to LightChartFloor
// The profile is drawn from this many points across the mirror.
constexpr int ProfilePoints = 301;

const char* const FlashColour = "#b35309";
const char* const ModeColour = "#1d4f91";
const char* const GaussianColour = "#1f7a45";

// Indexed by a single digit, so an axis label can show an exponent of at most 9.
const char* const Superscripts[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// Opens the document and leaves the svg element open; the caller must append the closing tag. The
// id is the prefix of the title's, description's and clip path's ids, which keeps them distinct
// when both charts stand in one page.
std::string Header(const std::string_view id, const std::string_view title, const std::string& description)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(Width) + "\" height=\""
         + Num(HeightUnits) + "\" viewBox=\"0 0 " + Num(Width) + " " + Num(HeightUnits)
         + "\" role=\"img\" aria-labelledby=\"" + std::string(id) + "-title " + std::string(id) + "-desc\" "
         + "font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    svg += "<title id=\"" + std::string(id) + "-title\">" + EscapeXml(title) + "</title>\n";
    svg += "<desc id=\"" + std::string(id) + "-desc\">" + EscapeXml(description) + "</desc>\n";
    svg += "<rect width=\"" + Num(Width) + "\" height=\"" + Num(HeightUnits) + "\" fill=\"#ffffff\"/>\n";
    svg += Text(Width / 2.0, 28.0, title, "font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\"");
    svg += "<rect x=\"" + Num(PlotLeft) + "\" y=\"" + Num(PlotTop) + "\" width=\"" + Num(PlotWidth) + "\" height=\""
         + Num(PlotHeight) + "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1\"/>\n";
    // The callers refer to this clip path as the id plus "-plot"; it cuts off whatever a curve
    // draws outside the frame.
    svg += "<clipPath id=\"" + std::string(id) + "-plot\"><rect x=\"" + Num(PlotLeft) + "\" y=\"" + Num(PlotTop)
         + "\" width=\"" + Num(PlotWidth) + "\" height=\"" + Num(PlotHeight) + "\"/></clipPath>\n";
    return svg;
}

std::string AxisTitles(const std::string_view horizontal, const std::string_view vertical)
{
    std::string s = Text(PlotLeft + PlotWidth / 2.0, PlotTop + PlotHeight + 44.0, horizontal,
                         "font-size=\"16\" text-anchor=\"middle\"");
    const double x = 22.0;
    const double y = PlotTop + PlotHeight / 2.0;
    // Rotated about its own anchor point, so the title stays centred on the plot's height and
    // reads upward.
    return s
         + Text(x, y, vertical,
                "font-size=\"15\" text-anchor=\"middle\" transform=\"rotate(-90 " + Num(x) + " " + Num(y) + ")\"");
}

// A generous width of words at the legend's font size: characters, not bytes.
double WordsWidth(const std::string_view words)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing, so an accented letter
    // counts once. Ten characters give 73 units.
    double characters = 0.0;
    for (const char c : words)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0 : 0.0;
    return characters * 7.3;
}

// The legend's entries side by side, each after the last one's words.
struct Legend {
    // Where the next entry starts. A caller may move it before the first Add; Add then advances
    // it.
    double x = PlotLeft;
    std::string svg;

    void Add(const std::string_view mark, const char* colour, const std::string_view words);
};

// A legend entry: a mark (circle, line or dashed line) and its words.
std::string LegendEntry(const double x, const std::string_view mark, const char* colour, const std::string_view words)
{
    // The words' baseline; marks are centred 5 units above it, near the middle of the letters.
    const double y = HeightUnits - 16.0;
    std::string s;
    // "point" gives a circle and "dashed" a broken line; other marks fall through to a solid line.
    if (mark == "point")
        s += "<circle cx=\"" + Num(x + 6.0) + "\" cy=\"" + Num(y - 5.0) + "\" r=\"4\" fill=\"" + colour + "\"/>\n";
    else
        s += Line(x, y - 5.0, x + 24.0, y - 5.0,
                  std::string("stroke=\"") + colour + "\" stroke-width=\"2\""
                      + (mark == "dashed" ? " stroke-dasharray=\"6 4\"" : ""));
    return s + Text(x + 30.0, y, words, "font-size=\"14\"");
}

void Legend::Add(const std::string_view mark, const char* colour, const std::string_view words)
{
    svg += LegendEntry(x, mark, colour, words);
    // 30 units for the mark, the words' estimated width, then a gap of 20: ten characters move the
    // next entry by 123.
    x += 30.0 + WordsWidth(words) + 20.0;
}

// The power chart's frame: n along, log10 P up.
double PowerX(const double n)
{
    return PlotLeft + n / MaxRoundTrips * PlotWidth;
}

// Power 1 lies on the frame's top at y = 50, 0.001 at 170 and 0.000001 on the bottom at 290. The
// logarithm has no finite value at 0, so callers must clamp or skip such powers first.
double PowerY(const double power)
{
    return PlotTop - std::log10(power) / Decades * PlotHeight;
}

std::string PowerAxes(const std::string_view language)
{
    std::string s = "<g font-size=\"16\" fill=\"#000000\">\n";
    for (int n = 0; n <= MaxRoundTrips; n += 5) {
        const double x = PowerX(n);
        s += Line(x, PlotTop + PlotHeight, x, PlotTop + PlotHeight + 5.0, "stroke=\"#000000\"");
        s += Text(x, PlotTop + PlotHeight + 22.0, FormatNumber(n, 0, language), "text-anchor=\"middle\"");
    }
    for (int decade = 0; decade <= Decades; ++decade) {
        const double y = PowerY(std::pow(10.0, -decade));
        s += Line(PlotLeft - 5.0, y, PlotLeft, y, "stroke=\"#000000\"");
        // Power 1 needs no grid line, as it coincides with the frame's top edge.
        if (decade > 0)
            s += Line(PlotLeft, y, PlotLeft + PlotWidth, y, "stroke=\"#dddddd\"");
        // Decade 3 gives 10⁻³; decade 0 is written plainly as 1.
        const std::string label = decade == 0 ? "1" : std::string("10⁻") + Superscripts[decade];
        s += Text(PlotLeft - 8.0, y + 5.0, label, "text-anchor=\"end\"");
    }
    s += "</g>\n";
    return s + AxisTitles(Word(language, "chart.round_trips"), Word(language, "light.power_axis"));
}

// (1 - loss)^n from n = 0 until it reaches the floor.
std::string ModeDecayPath(const LightMode& mode)
{
    // std::norm is the squared magnitude: gamma scales the amplitude in one round trip, so this is
    // the fraction of power kept. On a logarithmic axis such a decay is a straight line, and two
    // points draw it.
    const double perTrip = std::norm(mode.gamma);
    std::string d = "M" + Num(PowerX(0.0)) + " " + Num(PowerY(1.0));
    // With no power kept the logarithm below would not be finite, so the path drops straight down
    // at round trip 0. The negated test catches NaN as well.
    if (!(perTrip > 0.0))
        return d + " L" + Num(PowerX(0.0)) + " " + Num(PowerY(LightChartFloor));
    // For a kept fraction of 0.5 and a floor of 0.000001 this is about 19.9 round trips, and the
    // line ends there.
    const double reach = std::log(LightChartFloor) / std::log(perTrip); // n at the floor
    // A decay that reaches the floor later is cut at the chart's right edge.
    const double end = std::min<double>(MaxRoundTrips, reach);
    return d + " L" + Num(PowerX(end)) + " " + Num(PowerY(std::pow(perTrip, end)));
}

// One reading per round trip for the page to show beside its point: the
// flash's power and the mode's. Placed at the point, or for a power below
// the axis on its floor.
std::string PowerReadings(const ResonatorLight& light, const std::string_view language)
{
    const double perTrip = std::norm(light.modes.front().gamma);
    // The circles are hidden and have radius 0: they carry positions and words for the page and
    // draw nothing.
    std::string s = "<g id=\"fv-light-chart-readings\" visibility=\"hidden\">\n";
    for (std::size_t n = 0; n < light.flash.power.size(); ++n) {
        const double p = light.flash.power[n];
        const double trips = static_cast<double>(n);
        const std::string words = CountedWords(language, "light.chart_reading", {"round_trips", trips},
                                               {{"flash", PercentText(p, language)},
                                                {"mode", PercentText(std::pow(perTrip, trips), language)}});
        // Clamping to the floor puts a weak reading on the bottom edge and keeps a power of 0 out
        // of the logarithm. The words still give the unclamped power.
        s += "<circle cx=\"" + Num(PowerX(trips)) + "\" cy=\"" + Num(PowerY(std::max(p, LightChartFloor)))
           + "\" r=\"0\" data-words=\"" + EscapeXml(words) + "\"/>\n";
    }
    return s + "</g>\n";
}

// Both ends are allowed. It must run before the number is used as an index, since a negative one
// would turn into a huge unsigned value. It does not look at the vectors' sizes, so they must
// reach MaxRoundTrips.
void CheckRoundTrips(const std::int32_t roundTrips)
{
    if (roundTrips < 0 || roundTrips > MaxRoundTrips)
        throw std::invalid_argument("the flash is followed for 0 to " + std::to_string(MaxRoundTrips)
                                    + " round trips, not " + std::to_string(roundTrips));
}

// The curves are parallel to x: entry i of each belongs to height x[i]. `largest` spans all of
// them, so they share one vertical scale.
struct Profile {
    std::vector<double> x;
    std::vector<double> flash;
    std::vector<double> mode;
    std::vector<double> gaussian; // empty without a Gaussian mode
    double largest = 0.0;
};

// Trapezoid of |f|^2 over the profile's points.
double PowerOf(const std::vector<double>& x, const std::vector<double>& amplitude)
{
    // An amplitude of 1 across a mirror of width 2 a gives 2 a, the flash's starting power. Fewer
    // than two points give 0.
    double sum = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i)
        sum += 0.5 * (x[i] - x[i - 1]) * (amplitude[i] * amplitude[i] + amplitude[i - 1] * amplitude[i - 1]);
    return sum;
}

// Samples the three curves over the left mirror, brings the mode and the Gaussian to the flash's
// power, and then finds the largest amplitude. The flash itself is not rescaled.
Profile ProfileOf(const ResonatorLight& light, const std::int32_t roundTrips)
{
    CheckRoundTrips(roundTrips);
    const StripResonator& r = light.resonator;
    const double a = r.halfAperture;
    const MirrorLight& flash = light.flash.light[static_cast<std::size_t>(roundTrips)];
    const MirrorLight& mode = light.modes.front().light;
    Profile p;
    for (int i = 0; i < ProfilePoints; ++i) {
        // Runs from -a at i = 0 through 0 at i = 150 to a at i = 300; the odd number of points
        // puts one on the axis. With a = 150 they are 1 pixel apart.
        const double x = -a + 2.0 * a * i / (ProfilePoints - 1);
        p.x.push_back(x);
        // The field is complex; the chart shows its magnitude, so the phase is dropped.
        p.flash.push_back(std::abs(LeftFieldAt(r, light.rule, flash, x)));
        p.mode.push_back(std::abs(LeftFieldAt(r, light.rule, mode, x)));
    }
    // The same power as the flash's: P_N of the 2 a it started with.
    const double power = light.flash.power[static_cast<std::size_t>(roundTrips)] * 2.0 * a;
    const auto scaleTo = [&p, power](std::vector<double>& amplitude) {
        // Power goes with the square of the amplitude, hence the square root: a curve with 4 times
        // the wanted power is halved. A curve without power is left as it is, which avoids
        // dividing by zero.
        const double own = PowerOf(p.x, amplitude);
        if (own > 0.0)
            for (double& v : amplitude)
                v *= std::sqrt(power / own);
    };
    scaleTo(p.mode);
    // Without a Gaussian mode the vector stays empty, which is what the drawing code tests for.
    if (const std::optional<GaussianMode> gaussian = GaussianModeOf(r)) {
        const double w = gaussian->leftBeamRadius;
        // The amplitude falls to 1/e at the beam radius w. Its height does not matter here, as the
        // scaling below replaces it; the part beyond the mirror's edge is not counted.
        for (const double x : p.x)
            p.gaussian.push_back(std::exp(-x * x / (w * w)));
        scaleTo(p.gaussian);
    }
    // Must follow the scaling, or a rescaled curve could rise above the frame. An empty Gaussian
    // adds nothing.
    for (const std::vector<double>* curve : {&p.flash, &p.mode, &p.gaussian})
        for (const double v : *curve)
            p.largest = std::max(p.largest, v);
    return p;
}

// The profile's frame: the height across, the amplitude up to 0.9 of the
// plot for the largest.
double ProfileX(const Profile& p, const std::size_t i)
{
    // The points end at the half aperture, so the last one gives a without passing it along.
    const double a = p.x.back();
    return PlotLeft + (p.x[i] + a) / (2.0 * a) * PlotWidth;
}

double ProfileY(const Profile& p, const double amplitude)
{
    // The largest amplitude is drawn at y = 290 - 216 = 74 and zero on the bottom edge. If all the
    // curves are zero they lie flat there instead of dividing by zero.
    return PlotTop + PlotHeight - (p.largest > 0.0 ? amplitude / p.largest : 0.0) * PlotHeight * 0.9;
}

// Expects one amplitude for each point of x, so an empty Gaussian must be kept out by the caller.
std::string ProfilePath(const Profile& p, const std::vector<double>& amplitude)
{
    std::string d;
    for (std::size_t i = 0; i < p.x.size(); ++i)
        d += (i == 0 ? "M" : " L") + Num(ProfileX(p, i)) + " " + Num(ProfileY(p, amplitude[i]));
    return d;
}

// Readings at every ProfileReadingStep-th point of the profile, beside the
// flash's curve there: the height and the curves' amplitudes.
constexpr std::size_t ProfileReadingStep = 10;
constexpr int AmplitudeDecimals = 3;

std::string ProfileReadings(const Profile& p, const std::string_view language)
{
    std::string s = "<g id=\"fv-light-profile-readings\" visibility=\"hidden\">\n";
    // Takes points 0, 10, up to 300, which makes 31 readings and includes both edges of the
    // mirror.
    for (std::size_t i = 0; i < p.x.size(); i += ProfileReadingStep) {
        const double h = p.x[i];
        // Whole pixels where the height is one, as the axis writes them.
        const int decimals = std::abs(h - std::round(h)) < 1e-9 ? 0 : LightWidthDecimals;
        const auto amplitude = [&](const std::vector<double>& v) {
            return FormatNumber(v[i], AmplitudeDecimals, language);
        };
        const std::string height = CountedWords(language, "count.pixels", {"count", h, decimals});
        // A separate wording without the Gaussian, so that its amplitude is neither read from an
        // empty vector nor mentioned.
        const std::string words = p.gaussian.empty() ? Words(language, "light.profile_reading",
                                                             {{"height", height},
                                                              {"flash", amplitude(p.flash)},
                                                              {"mode", amplitude(p.mode)}})
                                                     : Words(language, "light.profile_reading_gaussian",
                                                             {{"height", height},
                                                              {"flash", amplitude(p.flash)},
                                                              {"mode", amplitude(p.mode)},
                                                              {"gaussian", amplitude(p.gaussian)}});
        s += "<circle cx=\"" + Num(ProfileX(p, i)) + "\" cy=\"" + Num(ProfileY(p, p.flash[i]))
           + "\" r=\"0\" data-words=\"" + EscapeXml(words) + "\"/>\n";
    }
    return s + "</g>\n";
}

std::string ProfileAxes(const double a, const std::string_view language)
{
    std::string s = "<g font-size=\"16\" fill=\"#000000\">\n";
    // Keeps the ticks few enough to label: a = 250 gives steps of 100, a = 150 steps of 50 and a =
    // 80 steps of 25.
    const int step = a > 200.0 ? 100 : a > 100.0 ? 50 : 25;
    // Truncation starts at the first multiple of the step inside the mirror, so 0 gets a tick: a =
    // 250 gives -200 to 200. The x below follows the same mapping as ProfileX.
    for (int h = -(static_cast<int>(a) / step) * step; h <= a; h += step) {
        const double x = PlotLeft + (h + a) / (2.0 * a) * PlotWidth;
        s += Line(x, PlotTop + PlotHeight, x, PlotTop + PlotHeight + 5.0, "stroke=\"#000000\"");
        s += Text(x, PlotTop + PlotHeight + 22.0, FormatNumber(h, 0, language), "text-anchor=\"middle\"");
    }
    s += "</g>\n";
    return s + AxisTitles(Word(language, "chart.height"), Word(language, "light.amplitude_axis"));
}

} // namespace

std::string LightChartSvg(const ResonatorLight& light, const std::string_view language)
{
    std::string svg = Header("fv-light-chart", Word(language, "light.chart_title"),
                             LightChartDescription(light, language));
    svg += PowerAxes(language);
    svg += "<g clip-path=\"url(#fv-light-chart-plot)\">\n";
    // Drawn before the flash's points, so that they stay visible on top of the line.
    svg += std::string("<path id=\"fv-light-chart-mode\" fill=\"none\" stroke=\"") + ModeColour
         + "\" stroke-width=\"2\" d=\"" + ModeDecayPath(light.modes.front()) + "\"/>\n";
    svg += std::string("<g id=\"fv-light-chart-flash\" fill=\"") + FlashColour + "\">\n";
    for (std::size_t n = 0; n < light.flash.power.size(); ++n) {
        const double p = light.flash.power[n];
        // Written as a negation so that NaN is skipped too; a power of 0 never reaches PowerY's
        // logarithm.
        if (!(p >= LightChartFloor))
            continue; // below the axis
        svg += "<circle cx=\"" + Num(PowerX(static_cast<double>(n))) + "\" cy=\"" + Num(PowerY(p))
             + "\" r=\"3.5\" data-round-trip=\"" + std::to_string(n) + "\" data-power=\"" + FormatDecimal(p, 9)
             + "\"/>\n";
    }
    // Closes the flash's group and the clipped one, so the readings and the legend below the frame
    // are not cut off.
    svg += "</g>\n</g>\n" + PowerReadings(light, language) + "<g id=\"fv-light-chart-legend\">\n";
    Legend legend;
    legend.Add("point", FlashColour, Word(language, "light.flash"));
    legend.Add("line", ModeColour, Word(language, "light.mode_decay"));
    return svg + legend.svg + "</g>\n</svg>\n";
}

std::string LightChartDescription(const ResonatorLight& light, const std::string_view language)
{
    // Indexes without a check: the flash must hold at least 41 powers, for round trips 0 to 40.
    const auto percent = [&](const std::size_t n) { return PercentText(light.flash.power[n], language); };
    return Words(language, "light.chart_description",
                 {{"p1", percent(1)},
                  {"p20", percent(20)},
                  {"p40", percent(40)},
                  {"loss", PercentText(light.modes.front().loss, language)}});
}

std::string LightProfileSvg(const ResonatorLight& light, const std::int32_t roundTrips, const std::string_view language)
{
    // Throws for a round trip count out of range, before the title or the description is made.
    const Profile p = ProfileOf(light, roundTrips);
    const std::string title = CountedWords(language, "light.profile_title",
                                           {"round_trips", static_cast<double>(roundTrips)});
    std::string svg = Header("fv-light-profile", title, LightProfileDescription(light, roundTrips, language));
    svg += ProfileAxes(light.resonator.halfAperture, language);
    svg += "<g clip-path=\"url(#fv-light-profile-plot)\" fill=\"none\" stroke-width=\"2\">\n";
    // The Gaussian goes first and the flash last and widest, so where the curves coincide the
    // flash is on top.
    if (!p.gaussian.empty())
        svg += std::string("<path id=\"fv-light-profile-gaussian\" stroke=\"") + GaussianColour
             + "\" stroke-dasharray=\"6 4\" d=\"" + ProfilePath(p, p.gaussian) + "\"/>\n";
    svg += std::string("<path id=\"fv-light-profile-mode\" stroke=\"") + ModeColour + "\" d=\"" + ProfilePath(p, p.mode)
         + "\"/>\n";
    svg += std::string("<path id=\"fv-light-profile-flash\" stroke=\"") + FlashColour + "\" stroke-width=\"2.5\" d=\""
         + ProfilePath(p, p.flash) + "\"/>\n";
    svg += "</g>\n" + ProfileReadings(p, language) + "<g id=\"fv-light-profile-legend\">\n";
    Legend legend;
    // Starts 50 units further left than the power chart's legend, to make room for up to three
    // entries.
    legend.x = 40.0;
    legend.Add("line", FlashColour, Word(language, "light.flash"));
    legend.Add("line", ModeColour, Word(language, "light.profile_mode"));
    if (!p.gaussian.empty())
        legend.Add("dashed", GaussianColour, Word(language, "light.profile_gaussian"));
    return svg + legend.svg + "</g>\n</svg>\n";
}

std::string LightProfileDescription(const ResonatorLight& light, const std::int32_t roundTrips,
                                    const std::string_view language)
{
    // Checked here as well, because this function can be called without LightProfileSvg and
    // indexes by the count.
    CheckRoundTrips(roundTrips);
    const std::size_t n = static_cast<std::size_t>(roundTrips);
    const auto pixels = [language](const double value) {
        return CountedWords(language, "count.pixels", {"count", value, LightWidthDecimals});
    };
    // The flash's width is computed from its field on the left mirror at that round trip, while
    // the mode's is already stored with it.
    return CountedWords(language, "light.profile_description", {"round_trips", static_cast<double>(roundTrips)},
                        {{"power", PercentText(light.flash.power[n], language)},
                         {"width", pixels(FieldWidth(light.rule, light.flash.light[n].left))},
                         {"mode_width", pixels(light.modes.front().leftWidth)}});
}
