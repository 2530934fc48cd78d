#include "picture/ray_chart.h"

#include "model/ray_matrix.h"
#include "model/stability.h"
#include "picture/svg_writer.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using svg::Line;
using svg::Num;
using svg::Text;

constexpr double Width = 640.0;
constexpr double HeightUnits = 380.0;
constexpr double PlotLeft = 80.0;
constexpr double PlotTop = 50.0;
constexpr double PlotWidth = 530.0;
constexpr double PlotHeight = 240.0;
// The plot shows heights up to this many times the mirror's half height, so
// the edge lines sit inside it.
constexpr double HeightMargin = 1.2;
// Where an unstable prediction has grown this many times past the plot it
// stands in for every larger height: the plot clips it anyway, and no
// overflowing number reaches the drawing or the words.
constexpr double FarBeyond = 1.0e6;

const char* const TracedColour = "#d2691e";
const char* const ParaxialColour = "#1d4f91";

struct ChartData {
    RayTrace trace;
    std::vector<double> traced;   // heights on the left mirror, n = 0, 1, ...
    std::vector<double> paraxial; // n = 0 .. roundTrips, finite, within +-FarBeyond plots
    std::int32_t roundTrips = 0;
    double half = 0.0; // the mirror's half height, H / 2
    bool unstable = false;
};

// The prediction's heights with every overflow, and what follows it, set to
// a finite height far beyond the plot with the sign the height had last.
std::vector<double> Bounded(std::vector<double> heights, const double far)
{
    double last = 1.0;
    bool beyond = false;
    for (double& h : heights) {
        if (!beyond && std::isfinite(h) && std::abs(h) < far) {
            last = h;
            continue;
        }
        if (!beyond && std::isfinite(h))
            last = h;
        beyond = true;
        h = last < 0.0 ? -far : far;
    }
    return heights;
}

ChartData ChartDataOf(const ResonatorInputs& inputs, const std::int32_t height, const std::int32_t bounces)
{
    ResonatorModel model = ModelOf(inputs);
    ChartData data;
    data.trace = TraceRay(model, height, bounces);
    for (const RayPoint& p : LeftMirrorPoints(data.trace))
        data.traced.push_back(p.y);
    data.roundTrips = std::max(1, bounces / 2);
    data.half = static_cast<double>(inputs.PictureHeight) / 2.0;
    const Stability stability = StabilityOf(model);
    data.unstable = stability.verdict == StabilityVerdict::Unstable;
    data.paraxial = Bounded(ParaxialLeftHeights(stability, static_cast<double>(height), data.roundTrips),
                            data.half * HeightMargin * FarBeyond);
    return data;
}

// Maps data to chart units; both fields must be above zero because they are divisors. With a half
// height of 150 the limit is 180, so height 180 lies at y = 50, the mirror edge 150 at y = 70, the
// axis at y = 170 and -180 at y = 290. Round trip 0 is at x = 80 and the last one at x = 610.
struct Frame {
    std::int32_t roundTrips = 1;
    double limit = 1.0; // heights -limit .. limit fill the plot

    double X(const double n) const { return PlotLeft + n / static_cast<double>(roundTrips) * PlotWidth; }
    double Y(const double h) const { return PlotTop + (limit - h) / (2.0 * limit) * PlotHeight; }
};

// A whole-number step giving at most about eight ticks over the span.
std::int32_t TickStep(const double span)
{
    // The first step that fits wins, so the list must stay ascending. A span of 10 gives step 2,
    // and a span of 300 gives 50, since 300 / 25 is still 12.
    for (const std::int32_t step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500})
        if (span / step <= 8.0)
            return step;
    // Reached for spans above 4000; from there on the number of ticks is no longer held to eight.
    return 1000;
}

// The prediction between whole round trips as straight pieces, clipped to
// the heights -bound .. bound: a piece that leaves the plot ends on its edge,
// and the line goes on where a later piece comes back. An unstable ray's
// prediction ends where it first leaves: it grows on, and its pieces would
// only cross the plot back and forth.
std::string ParaxialPath(const Frame& f, const std::vector<double>& heights, const double bound, const bool unstable)
{
    std::string d;
    bool drawing = false; // the last piece ended inside the plot
    for (std::size_t n = 0; n + 1 < heights.size(); ++n) {
        const double a = heights[n];
        const double b = heights[n + 1];
        // The part of a + t (b - a), 0 <= t <= 1, within the bound.
        double from = 0.0;
        double to = 1.0;
        if (a == b) {
            if (std::abs(a) > bound)
                continue;
        } else {
            const double t1 = (bound - a) / (b - a);
            const double t2 = (-bound - a) / (b - a);
            from = std::max(from, std::min(t1, t2));
            to = std::min(to, std::max(t1, t2));
            if (from > to)
                continue;
        }
        const double x0 = static_cast<double>(n) + from;
        const double x1 = static_cast<double>(n) + to;
        const double y0 = a + from * (b - a);
        const double y1 = a + to * (b - a);
        if (!drawing || from > 0.0)
            d += "M" + Num(f.X(x0)) + " " + Num(f.Y(y0)) + " ";
        d += "L" + Num(f.X(x1)) + " " + Num(f.Y(y1)) + " ";
        drawing = to == 1.0;
        if (!drawing && unstable)
            break;
    }
    return d;
}

std::string Axes(const Frame& f, const double half, const std::string_view language)
{
    std::string s = "<rect x=\"" + Num(PlotLeft) + "\" y=\"" + Num(PlotTop) + "\" width=\"" + Num(PlotWidth)
                  + "\" height=\"" + Num(PlotHeight) + "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1\"/>\n";
    s += Line(PlotLeft, f.Y(0.0), PlotLeft + PlotWidth, f.Y(0.0), "stroke=\"#000000\" stroke-width=\"1\"");
    const std::int32_t nStep = TickStep(static_cast<double>(f.roundTrips));
    s += "<g font-size=\"16\" fill=\"#000000\">\n";
    for (std::int32_t n = 0; n <= f.roundTrips; n += nStep) {
        const double x = f.X(static_cast<double>(n));
        s += Line(x, PlotTop + PlotHeight, x, PlotTop + PlotHeight + 5.0, "stroke=\"#000000\"");
        s += Text(x, PlotTop + PlotHeight + 22.0, FormatNumber(n, 0, language), "text-anchor=\"middle\"");
    }
    const std::int32_t hStep = TickStep(2.0 * half);
    for (std::int32_t h = -(static_cast<std::int32_t>(half) / hStep) * hStep; h <= half; h += hStep) {
        const double y = f.Y(static_cast<double>(h));
        s += Line(PlotLeft - 5.0, y, PlotLeft, y, "stroke=\"#000000\"");
        s += Text(PlotLeft - 8.0, y + 5.0, FormatNumber(h, 0, language), "text-anchor=\"end\"");
    }
    s += "</g>\n";
    s += Text(PlotLeft + PlotWidth / 2.0, PlotTop + PlotHeight + 44.0, Word(language, "chart.round_trips"),
              "font-size=\"16\" text-anchor=\"middle\"");
    const double x = 22.0;
    const double y = PlotTop + PlotHeight / 2.0;
    s += Text(x, y, Word(language, "chart.height"),
              "font-size=\"16\" text-anchor=\"middle\" transform=\"rotate(-90 " + Num(x) + " " + Num(y) + ")\"");
    return s;
}

std::string Legend(const std::string_view language)
{
    const double y = HeightUnits - 14.0;
    std::string s = "<g id=\"fv-chart-legend\" font-size=\"16\">\n";
    s += "<circle cx=\"" + Num(PlotLeft) + "\" cy=\"" + Num(y - 5.0) + "\" r=\"4\" fill=\"" + TracedColour + "\"/>\n";
    s += Text(PlotLeft + 10.0, y, Word(language, "chart.traced"), "");
    s += Line(PlotLeft + 160.0, y - 5.0, PlotLeft + 190.0, y - 5.0,
              std::string("stroke=\"") + ParaxialColour + "\" stroke-width=\"2\"");
    s += Text(PlotLeft + 196.0, y, Word(language, "chart.paraxial"), "");
    return s + "</g>\n";
}

std::string Pixels(const double height, const double far, const std::string_view language)
{
    if (std::abs(height) >= far)
        return std::string(Word(language, "chart.far_beyond"));
    return CountedWords(language, "count.pixels", {"count", height, 2});
}

// One reading per round trip for the page to show beside its point: where
// the traced ray was on the left mirror, and the prediction. Placed at the
// traced point, or where the ray has left, at the prediction within the plot.
std::string Readings(const Frame& f, const ChartData& data, const std::string_view language)
{
    const double far = data.half * HeightMargin * FarBeyond;
    std::string s = "<g id=\"fv-chart-readings\" visibility=\"hidden\">\n";
    for (std::size_t n = 0; n < data.paraxial.size(); ++n) {
        const std::string roundTrip = FormatNumber(static_cast<double>(n), 0, language);
        const std::string paraxial = Pixels(data.paraxial[n], far, language);
        const bool traced = n < data.traced.size();
        const double height = traced ? data.traced[n] : std::clamp(data.paraxial[n], -f.limit, f.limit);
        const std::string words = traced ? Words(language, "chart.reading",
                                                 {{"round_trip", roundTrip},
                                                  {"traced", Pixels(data.traced[n], far, language)},
                                                  {"paraxial", paraxial}})
                                         : Words(language, "chart.reading_left",
                                                 {{"round_trip", roundTrip}, {"paraxial", paraxial}});
        s += "<circle cx=\"" + Num(f.X(static_cast<double>(n))) + "\" cy=\"" + Num(f.Y(height))
           + "\" r=\"0\" data-words=\"" + EscapeXml(words) + "\"/>\n";
    }
    return s + "</g>\n";
}

} // namespace

std::string RayChartSvg(const ResonatorInputs& inputs, const std::int32_t height, const std::int32_t bounces,
                        const std::string_view language)
{
    const ChartData data = ChartDataOf(inputs, height, bounces);
    const Frame f{data.roundTrips, data.half * HeightMargin};
    const std::string title = EscapeXml(Word(language, "chart.title"));
    const std::string description = EscapeXml(RayChartDescription(inputs, height, bounces, language));

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(Width) + "\" height=\""
         + Num(HeightUnits) + "\" viewBox=\"0 0 " + Num(Width) + " " + Num(HeightUnits)
         + "\" role=\"img\" aria-labelledby=\"fv-chart-title fv-chart-desc\" "
           "font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    svg += "<title id=\"fv-chart-title\">" + title + "</title>\n";
    svg += "<desc id=\"fv-chart-desc\">" + description + "</desc>\n";
    svg += "<style>.fv-chart-halo{paint-order:stroke;stroke:#ffffff;stroke-width:3px;stroke-linejoin:round}</style>\n";
    svg += "<rect width=\"" + Num(Width) + "\" height=\"" + Num(HeightUnits) + "\" fill=\"#ffffff\"/>\n";
    svg += Text(Width / 2.0, 28.0, Word(language, "chart.title"),
                "font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\"");
    svg += Axes(f, data.half, language);

    // The mirror's edge: a ray beyond it has left.
    svg += "<g id=\"fv-chart-aperture\" stroke=\"#8a2020\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\">\n";
    for (const double edge : {data.half, -data.half})
        svg += Line(PlotLeft, f.Y(edge), PlotLeft + PlotWidth, f.Y(edge));
    svg += "</g>\n";
    svg += Text(PlotLeft + PlotWidth - 4.0, f.Y(data.half) - 5.0, Word(language, "chart.aperture"),
                "font-size=\"16\" fill=\"#8a2020\" text-anchor=\"end\" class=\"fv-chart-halo\"");

    svg += "<clipPath id=\"fv-chart-plot\"><rect x=\"" + Num(PlotLeft) + "\" y=\"" + Num(PlotTop) + "\" width=\""
         + Num(PlotWidth) + "\" height=\"" + Num(PlotHeight) + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#fv-chart-plot)\">\n";
    svg += std::string("<path id=\"fv-chart-paraxial\" fill=\"none\" stroke=\"") + ParaxialColour
         + "\" stroke-width=\"2\" d=\"" + ParaxialPath(f, data.paraxial, f.limit, data.unstable) + "\"/>\n";
    svg += std::string("<g id=\"fv-chart-traced\" fill=\"") + TracedColour + "\">\n";
    for (std::size_t n = 0; n < data.traced.size(); ++n)
        svg += "<circle cx=\"" + Num(f.X(static_cast<double>(n))) + "\" cy=\"" + Num(f.Y(data.traced[n]))
             + "\" r=\"4\" data-round-trip=\"" + std::to_string(n) + "\" data-height=\""
             + FormatDecimal(data.traced[n], 6) + "\"/>\n";
    svg += "</g>\n</g>\n";
    svg += Readings(f, data, language);
    svg += Legend(language);
    return svg + "</svg>\n";
}

std::string RayChartDescription(const ResonatorInputs& inputs, const std::int32_t height, const std::int32_t bounces,
                                const std::string_view language)
{
    const ChartData data = ChartDataOf(inputs, height, bounces);
    double largest = 0.0;
    for (const double y : data.traced)
        largest = std::max(largest, std::abs(y));
    const auto pixels = [language](const double value, const int decimals) {
        return CountedWords(language, "count.pixels", {"count", value, decimals});
    };
    std::string text = CountedWords(language,
                                    data.trace.stays ? PluralKey("chart.description_stays")
                                                     : PluralKey("chart.description_leaves"),
                                    {"reflections", static_cast<double>(data.trace.reflections)},
                                    {{"height", pixels(height, 0)}, {"largest", pixels(largest, 2)}});

    // The prediction's largest height and the round trip it comes at, the
    // first of equals; an unstable one past the mirror's edge grows on.
    std::size_t top = 0;
    for (std::size_t n = 1; n < data.paraxial.size(); ++n)
        if (std::abs(data.paraxial[n]) > std::abs(data.paraxial[top]))
            top = n;
    text += ' ';
    if (data.unstable && std::abs(data.paraxial[top]) > data.half) {
        std::size_t first = 0;
        while (std::abs(data.paraxial[first]) <= data.half)
            ++first;
        return text + CountedWords(language, "chart.paraxial_grows", {"round_trip", static_cast<double>(first)});
    }
    return text
         + CountedWords(language, "chart.paraxial_bounded", {"round_trip", static_cast<double>(top)},
                        {{"largest", pixels(std::abs(data.paraxial[top]), 2)},
                         {"round_trips", FormatNumber(data.roundTrips, 0, language)},
                         {"last", pixels(data.paraxial.back(), 2)}});
}
