#include "picture/ray_chart.h"

#include "model/ray_matrix.h"
#include "model/stability.h"
#include "picture/xml_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Width = 640.0;
constexpr double HeightUnits = 380.0;
constexpr double PlotLeft = 80.0;
constexpr double PlotTop = 50.0;
constexpr double PlotWidth = 530.0;
constexpr double PlotHeight = 240.0;
// The plot shows heights up to this many times the mirror's half height, so
// the edge lines sit inside it.
constexpr double HeightMargin = 1.2;

const char* const TracedColour = "#d2691e";
const char* const ParaxialColour = "#1d4f91";

struct ChartData {
    RayTrace trace;
    std::vector<double> traced;   // heights on the left mirror, n = 0, 1, ...
    std::vector<double> paraxial; // n = 0 .. roundTrips
    std::int32_t roundTrips = 0;
    double half = 0.0; // the mirror's half height, H / 2
};

ChartData ChartDataOf(const ResonatorInputs& inputs, const std::int32_t height, const std::int32_t bounces)
{
    ResonatorModel model = ModelOf(inputs);
    ChartData data;
    data.trace = TraceRay(model, height, bounces);
    for (const RayPoint& p : LeftMirrorPoints(data.trace))
        data.traced.push_back(p.y);
    data.roundTrips = std::max(1, bounces / 2);
    data.paraxial = ParaxialLeftHeights(StabilityOf(model), static_cast<double>(height), data.roundTrips);
    data.half = static_cast<double>(inputs.PictureHeight) / 2.0;
    return data;
}

struct Frame {
    std::int32_t roundTrips = 1;
    double limit = 1.0; // heights -limit .. limit fill the plot

    double X(const double n) const { return PlotLeft + n / static_cast<double>(roundTrips) * PlotWidth; }
    double Y(const double h) const { return PlotTop + (limit - h) / (2.0 * limit) * PlotHeight; }
};

std::string Num(const double value)
{
    return FormatDecimal(value, 2);
}

std::string Line(const double x1, const double y1, const double x2, const double y2, const std::string& attributes)
{
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" "
         + attributes + "/>\n";
}

std::string Text(const double x, const double y, const std::string_view content, const std::string& attributes)
{
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + attributes + ">" + EscapeXml(content) + "</text>\n";
}

// A whole-number step giving at most about eight ticks over the span.
std::int32_t TickStep(const double span)
{
    for (const std::int32_t step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500})
        if (span / step <= 8.0)
            return step;
    return 1000;
}

// The prediction between whole round trips as straight pieces, up to where
// it first leaves the heights -bound .. bound: an unstable ray's heights grow
// past any picture, and beyond the plot they would only fill it with lines.
std::string ParaxialPath(const Frame& f, const std::vector<double>& heights, const double bound)
{
    std::string d = "M" + Num(f.X(0.0)) + " " + Num(f.Y(heights[0])) + " ";
    for (std::size_t n = 1; n < heights.size(); ++n) {
        const double a = heights[n - 1];
        const double b = heights[n];
        if (std::abs(b) <= bound) {
            d += "L" + Num(f.X(static_cast<double>(n))) + " " + Num(f.Y(b)) + " ";
            continue;
        }
        const double edge = b > 0.0 ? bound : -bound;
        const double t = (edge - a) / (b - a);
        d += "L" + Num(f.X(static_cast<double>(n - 1) + t)) + " " + Num(f.Y(edge));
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
              "font-size=\"15\" text-anchor=\"middle\" transform=\"rotate(-90 " + Num(x) + " " + Num(y) + ")\"");
    return s;
}

std::string Legend(const std::string_view language)
{
    const double y = HeightUnits - 16.0;
    std::string s = "<g id=\"fv-chart-legend\" font-size=\"15\">\n";
    s += "<circle cx=\"" + Num(PlotLeft) + "\" cy=\"" + Num(y - 5.0) + "\" r=\"4\" fill=\"" + TracedColour + "\"/>\n";
    s += Text(PlotLeft + 10.0, y, Word(language, "chart.traced"), "");
    s += Line(PlotLeft + 150.0, y - 5.0, PlotLeft + 180.0, y - 5.0,
              std::string("stroke=\"") + ParaxialColour + "\" stroke-width=\"2\"");
    s += Text(PlotLeft + 186.0, y, Word(language, "chart.paraxial"), "");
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
    svg += "<rect width=\"" + Num(Width) + "\" height=\"" + Num(HeightUnits) + "\" fill=\"#ffffff\"/>\n";
    svg += Text(Width / 2.0, 28.0, Word(language, "chart.title"),
                "font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\"");
    svg += Axes(f, data.half, language);

    // The mirror's edge: a ray beyond it has left.
    svg += "<g id=\"fv-chart-aperture\" stroke=\"#8a2020\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\">\n";
    for (const double edge : {data.half, -data.half})
        svg += Line(PlotLeft, f.Y(edge), PlotLeft + PlotWidth, f.Y(edge), "");
    svg += "</g>\n";
    svg += Text(PlotLeft + PlotWidth - 4.0, f.Y(data.half) - 5.0, Word(language, "chart.aperture"),
                "font-size=\"14\" fill=\"#8a2020\" text-anchor=\"end\"");

    svg += "<clipPath id=\"fv-chart-plot\"><rect x=\"" + Num(PlotLeft) + "\" y=\"" + Num(PlotTop) + "\" width=\""
         + Num(PlotWidth) + "\" height=\"" + Num(PlotHeight) + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#fv-chart-plot)\">\n";
    svg += std::string("<path id=\"fv-chart-paraxial\" fill=\"none\" stroke=\"") + ParaxialColour
         + "\" stroke-width=\"2\" d=\"" + ParaxialPath(f, data.paraxial, f.limit) + "\"/>\n";
    svg += std::string("<g id=\"fv-chart-traced\" fill=\"") + TracedColour + "\">\n";
    for (std::size_t n = 0; n < data.traced.size(); ++n)
        svg += "<circle cx=\"" + Num(f.X(static_cast<double>(n))) + "\" cy=\"" + Num(f.Y(data.traced[n]))
             + "\" r=\"4\" data-round-trip=\"" + std::to_string(n) + "\" data-height=\""
             + FormatDecimal(data.traced[n], 6) + "\"/>\n";
    svg += "</g>\n</g>\n";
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
    double paraxial = 0.0;
    for (const double y : data.paraxial)
        paraxial = std::max(paraxial, std::abs(y));
    const std::string h = FormatNumber(height, 0, language);
    const std::string reflections = FormatNumber(data.trace.reflections, 0, language);
    const std::string largestText = FormatNumber(largest, 2, language);
    const std::string paraxialText = FormatNumber(paraxial, 2, language);
    if (data.trace.stays)
        return Words(
            language, "chart.description_stays",
            {{"height", h}, {"reflections", reflections}, {"largest", largestText}, {"paraxial", paraxialText}});
    return Words(language, "chart.description_leaves",
                 {{"height", h},
                  {"reflections", reflections},
                  {"largest", largestText},
                  {"round_trips", FormatNumber(data.roundTrips, 0, language)},
                  {"paraxial", paraxialText}});
}
