#include "picture/stability_diagram.h"

#include "model/landmarks.h"
#include "model/stability.h"
#include "picture/svg_writer.h"
#include "words/catalogue.h"
#include "words/number_format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using svg::Line;
using svg::Num;
using svg::TextMarkup;

// The slider points reach g = 1 - 419 / 75 = -4.59 at the widest shift; a
// margin on either side keeps them and the plane-parallel corner off the edge.
constexpr double Size = 660.0;
constexpr double GMin = -5.0;
constexpr double GMax = 1.5;
constexpr double PlotLeft = 70.0;
constexpr double PlotTop = 50.0;
// The plot is square and both axes share one range, so a unit of g is 520 / 6.5 = 80 SVG units
// either way. The origin falls at x = 70 + 5 * 80 = 470, y = 50 + 1.5 * 80 = 170.
constexpr double PlotExtent = 520.0;

constexpr int HyperbolaSteps = 96;

std::string Said(const std::string_view language, const WordKey key)
{
    return EscapeXml(Word(language, key));
}

std::string VerdictWord(const StabilityVerdict verdict, const std::string_view language)
{
    // Unstable leaves the switch for the return below it, so the function has a result on every
    // path. The word comes back unescaped, for a caller that escapes the whole sentence.
    switch (verdict) {
    case StabilityVerdict::Stable:
        return std::string(Word(language, "verdict.stable"));
    case StabilityVerdict::Marginal:
        return std::string(Word(language, "verdict.marginal"));
    case StabilityVerdict::Unstable:
        break;
    }
    return std::string(Word(language, "verdict.unstable"));
}

// "g" with a lowered index, as a text element's content.
std::string GIndexed(const int index)
{
    return "g" + svg::Lowered(std::to_string(index));
}

// One branch of g1 g2 = 1 from g1 = from to g1 = to (same sign), evenly in
// log |g1| so the bend gets as many points as the long arms.
std::vector<GPoint> Branch(const double from, const double to)
{
    // Both ends must be non-zero, as their logarithms are taken. The sign is set aside here and
    // put back on each point.
    const double sign = from < 0.0 ? -1.0 : 1.0;
    const double a = std::log(std::abs(from));
    const double b = std::log(std::abs(to));
    std::vector<GPoint> points;
    // Both ends are included, which makes 97 points. From 1.5 to 1 / 1.5 the logarithms run from
    // 0.405 to -0.405, so step 48 lands on g1 = 1, the middle of the bend.
    for (int i = 0; i <= HyperbolaSteps; ++i) {
        const double g1 = sign * std::exp(a + (b - a) * i / HyperbolaSteps);
        points.push_back({g1, 1.0 / g1});
    }
    return points;
}

std::string PathThrough(const DiagramFrame& f, const std::vector<GPoint>& points, const bool first)
{
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // With first false the curve is joined by a line to the subpath already begun, as a filled
        // outline needs; with first true it starts a subpath of its own.
        d += (i == 0 && first) ? "M" : "L";
        d += Num(f.XOf(points[i].g1)) + " " + Num(f.YOf(points[i].g2)) + " ";
    }
    return d;
}

std::string Corner(const DiagramFrame& f, const char* command, const double g1, const double g2)
{
    return std::string(command) + Num(f.XOf(g1)) + " " + Num(f.YOf(g2)) + " ";
}

std::string Grid(const DiagramFrame& f)
{
    std::string s = "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
    for (int g = -5; g <= 1; ++g) {
        // Zero is left to Axes, which draws stronger lines there. The range -5 to 1 is the whole
        // numbers between GMin and GMax, so this loop and those in Axes must follow a change of
        // either.
        if (g == 0)
            continue;
        s += Line(f.XOf(g), f.top, f.XOf(g), f.top + f.extent);
        s += Line(f.left, f.YOf(g), f.left + f.extent, f.YOf(g));
    }
    return s + "</g>\n";
}

// Between the axes and the hyperbola, in the first and third quadrants.
std::string StableRegion(const DiagramFrame& f)
{
    // First quadrant: from the origin to (1.5, 0), up to the curve at (1.5, 0.67), along it to
    // (0.67, 1.5), across to (0, 1.5) and back. The branch has to run in the walking direction, or
    // the outline would cross itself.
    std::string d = Corner(f, "M", 0.0, 0.0) + Corner(f, "L", f.gMax, 0.0);
    d += PathThrough(f, Branch(f.gMax, 1.0 / f.gMax), false);
    d += Corner(f, "L", 0.0, f.gMax) + "Z ";
    // Third quadrant, walked the other way: down to (0, -5), across to the curve at (-0.2, -5),
    // along it to (-5, -0.2), then to (-5, 0) and back to the origin.
    d += Corner(f, "M", 0.0, 0.0) + Corner(f, "L", 0.0, f.gMin);
    d += PathThrough(f, Branch(1.0 / f.gMin, f.gMin), false);
    d += Corner(f, "L", f.gMin, 0.0) + "Z";
    return "<path id=\"fv-diagram-stable-region\" d=\"" + d
         + "\" fill=\"#3c9d50\" fill-opacity=\"0.25\" stroke=\"none\"/>\n";
}

std::string Hyperbola(const DiagramFrame& f)
{
    std::string s = "<g id=\"fv-diagram-hyperbola\" fill=\"none\" stroke=\"#1d4f91\" stroke-width=\"2.5\">\n";
    s += "<path d=\"" + PathThrough(f, Branch(1.0 / f.gMax, f.gMax), true) + "\"/>\n";
    s += "<path d=\"" + PathThrough(f, Branch(f.gMin, 1.0 / f.gMin), true) + "\"/>\n";
    s += "</g>\n";
    s += TextMarkup(f.XOf(-3.5), f.YOf(-1.0 / 3.5) + 36.0, svg::Content("g_{1} \u00b7 g_{2} = 1"),
                    "fill=\"#1d4f91\" font-size=\"28\" text-anchor=\"middle\" class=\"fv-diagram-halo\"");
    return s;
}

// Every point the two radius sliders reach, flat included: every g1 of the
// list with every g2 of it. One row of dots is drawn once and repeated.
std::string Reachable(const DiagramFrame& f, const std::vector<double>& g)
{
    std::string row;
    // A line of length 0.01 with round caps shows as a dot as wide as the stroke, 2.2 units. The
    // row is defined at y = 0, so the y of its later use is the dots' final height.
    for (const double g1 : g)
        row += "M" + Num(f.XOf(g1)) + " 0h0.01";
    std::string s = "<defs><path id=\"fv-diagram-reach-row\" d=\"" + row + "\"/></defs>\n";
    s += "<g id=\"fv-diagram-reachable\" stroke=\"#6b6b6b\" stroke-opacity=\"0.5\" stroke-width=\"2.2\" "
         "stroke-linecap=\"round\" fill=\"none\">\n";
    // Repeating the row keeps the file small: 100 values take 100 dots and 100 uses instead of
    // 10000 dots.
    for (const double g2 : g)
        s += "<use xlink:href=\"#fv-diagram-reach-row\" y=\"" + Num(f.YOf(g2)) + "\"/>\n";
    return s + "</g>\n";
}

std::string Axes(const DiagramFrame& f, const std::string_view language)
{
    const double x0 = f.XOf(0.0);
    const double y0 = f.YOf(0.0);
    const double right = f.left + f.extent;
    const double bottom = f.top + f.extent;
    std::string s = "<g stroke=\"#000000\" stroke-width=\"1.5\">\n";
    s += Line(f.left, y0, right + 14.0, y0);
    s += Line(x0, bottom, x0, f.top - 14.0);
    s += "</g>\n";
    s += "<path d=\"M" + Num(right + 22.0) + " " + Num(y0) + " l-12 -5 v10 Z M" + Num(x0) + " " + Num(f.top - 22.0)
       + " l-5 12 h10 Z\" fill=\"#000000\"/>\n";
    s += TextMarkup(right + 24.0, y0 + 8.0, GIndexed(1), "font-size=\"28\" font-style=\"italic\"");
    s += TextMarkup(x0 + 12.0, f.top - 20.0, GIndexed(2), "font-size=\"28\" font-style=\"italic\"");

    // Ticks and their numbers along the frame's bottom and left edges.
    s += "<rect x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) + "\" width=\"" + Num(f.extent) + "\" height=\""
       + Num(f.extent) + "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1\"/>\n";
    s += "<g stroke=\"#000000\" stroke-width=\"1\">\n";
    for (int g = -5; g <= 1; ++g) {
        s += Line(f.XOf(g), bottom, f.XOf(g), bottom + 6.0);
        s += Line(f.left - 6.0, f.YOf(g), f.left, f.YOf(g));
    }
    s += "</g>\n<g font-size=\"24\" fill=\"#000000\">\n";
    for (int g = -5; g <= 1; ++g) {
        const std::string label = FormatNumber(g, 0, language);
        s += TextMarkup(f.XOf(g), bottom + 30.0, label, "text-anchor=\"middle\"");
        s += TextMarkup(f.left - 10.0, f.YOf(g) + 8.0, label, "text-anchor=\"end\"");
    }
    return s + "</g>\n";
}

// A landmark's dot and its name at (dx, dy) from it; where the name stands
// apart, left of the g2 axis, a thin line leads from it to the dot.
std::string Landmark(const DiagramFrame& f, const GPoint p, const std::string& name, const double dx, const double dy,
                     const char* anchor, const bool leader)
{
    const double x = f.XOf(p.g1);
    const double y = f.YOf(p.g2);
    std::string s = "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"5\" fill=\"#000000\"/>\n";
    if (leader)
        s += Line(x + dx + 4.0, y + dy - 8.0, x - 6.0, y - 2.0, "stroke=\"#000000\" stroke-width=\"1.5\"");
    return s
         + TextMarkup(x + dx, y + dy, name, std::string("text-anchor=\"") + anchor + "\" class=\"fv-diagram-halo\"");
}

std::string Landmarks(const DiagramFrame& f, const std::string_view language)
{
    std::string s = "<g id=\"fv-diagram-landmarks\" font-size=\"24\" font-weight=\"bold\">\n";
    // Each name beside its dot, clear of the hyperbola and the axes; the
    // plane-parallel one, too long for the strip right of the g2 axis, left
    // of the axis and above the dot, so that it covers none of the points a
    // flat right mirror reaches (g2 = 1).
    const double beforeAxis = f.XOf(0.0) - 10.0 - f.XOf(1.0);
    const struct {
        double dx;
        double dy;
        const char* anchor;
        bool leader;
    } places[] = {{beforeAxis, -12.0, "end", true}, {8.0, 26.0, "start", false}, {-8.0, 26.0, "end", false}};
    static_assert(std::size(places) == PlaneLandmarks.size());
    for (std::size_t i = 0; i < PlaneLandmarks.size(); ++i) {
        const PlaneLandmark& mark = PlaneLandmarks[i];
        s += Landmark(f, mark.point, Said(language, mark.word), places[i].dx, places[i].dy, places[i].anchor,
                      places[i].leader);
    }
    return s + "</g>\n";
}

std::string RegionLabels(const DiagramFrame& f, const std::string_view language)
{
    const std::string stableWord = Said(language, "verdict.stable");
    const std::string unstableWord = Said(language, "verdict.unstable");
    std::string s = "<g font-size=\"26\" class=\"fv-diagram-halo\">\n";
    const std::string stable = "fill=\"#1d6b2e\" font-weight=\"bold\" text-anchor=\"end\"";
    const std::string unstable = "fill=\"#8a2020\" font-style=\"italic\" text-anchor=\"middle\"";
    // Inside the stable region, clear of both axes and off the diagonal,
    // where symmetric settings put the current point: below it in the first
    // quadrant, above it in the third.
    s += TextMarkup(f.XOf(1.45), f.YOf(0.0) - 5.0, stableWord, stable);
    s += TextMarkup(f.XOf(-0.5), f.YOf(-0.5), stableWord, stable);
    s += TextMarkup(f.XOf(-2.6), f.YOf(0.75) + 9.0, unstableWord, unstable);
    s += TextMarkup(f.XOf(-3.0), f.YOf(-3.0) + 9.0, unstableWord, unstable);
    const double x = f.XOf(0.75);
    const double y = f.YOf(-2.6);
    s += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + unstable + " transform=\"rotate(-90 " + Num(x) + " "
       + Num(y) + ")\">" + unstableWord + "</text>\n";
    return s + "</g>\n";
}

std::string CurrentPointTitle(const Stability& s, const bool outside, const std::string_view language)
{
    return Words(language, outside ? WordKey("diagram.point_outside") : WordKey("diagram.point"),
                 {{"g1", FormatNumber(s.g1, 2, language)},
                  {"g2", FormatNumber(s.g2, 2, language)},
                  {"verdict", VerdictWord(s.verdict, language)}});
}

// The current setting: a large red dot with a white ring. A point beyond the
// shown range sits on the frame's edge as an open ring with an arrow outwards.
std::string CurrentPoint(const DiagramFrame& f, const Stability& s, const std::string_view language)
{
    const double gx = std::clamp(s.g1, f.gMin, f.gMax);
    const double gy = std::clamp(s.g2, f.gMin, f.gMax);
    const bool outside = gx != s.g1 || gy != s.g2;
    const double x = f.XOf(gx);
    const double y = f.YOf(gy);
    std::string out = "<g id=\"fv-diagram-current\">\n<title>" + EscapeXml(CurrentPointTitle(s, outside, language))
                    + "</title>\n";
    if (!outside) {
        out += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y)
             + "\" r=\"8\" fill=\"#e0201b\" stroke=\"#ffffff\" stroke-width=\"2.5\"/>\n";
        return out + "</g>\n";
    }
    const double dx = s.g1 > f.gMax ? 1.0 : (s.g1 < f.gMin ? -1.0 : 0.0);
    const double dy = s.g2 > f.gMax ? -1.0 : (s.g2 < f.gMin ? 1.0 : 0.0);
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length;
    const double uy = dy / length;
    out += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y)
         + "\" r=\"9\" fill=\"#ffffff\" stroke=\"#e0201b\" stroke-width=\"3.5\"/>\n";
    // The arrow: a shaft from the ring outwards and a head at its end.
    const double tipX = x + ux * 30.0;
    const double tipY = y + uy * 30.0;
    out += "<path d=\"M" + Num(x + ux * 9.0) + " " + Num(y + uy * 9.0) + " L" + Num(tipX) + " " + Num(tipY)
         + "\" stroke=\"#e0201b\" stroke-width=\"3.5\"/>\n";
    out += "<path d=\"M" + Num(tipX + ux * 6.0) + " " + Num(tipY + uy * 6.0) + " L" + Num(tipX - ux * 6.0 - uy * 6.0)
         + " " + Num(tipY - uy * 6.0 + ux * 6.0) + " L" + Num(tipX - ux * 6.0 + uy * 6.0) + " "
         + Num(tipY - uy * 6.0 - ux * 6.0) + " Z\" fill=\"#e0201b\"/>\n";
    return out + "</g>\n";
}

// One row under the plot, from the viewBox's left edge, so that it fits at
// the size of the plot's text.
std::string Legend(const DiagramFrame& f, const std::string_view language)
{
    const double y = f.top + f.extent + 75.0;
    std::string s = "<g id=\"fv-diagram-legend\" font-size=\"24\">\n";
    s += "<circle cx=\"30\" cy=\"" + Num(y - 8.0)
       + "\" r=\"8\" fill=\"#e0201b\" stroke=\"#ffffff\" stroke-width=\"2\"/>\n";
    s += TextMarkup(46.0, y, Said(language, "diagram.current"), "");
    s += "<circle cx=\"340\" cy=\"" + Num(y - 8.0) + "\" r=\"3\" fill=\"#6b6b6b\" fill-opacity=\"0.7\"/>\n";
    s += TextMarkup(352.0, y, Said(language, "diagram.reachable"), "");
    s += "<rect x=\"505\" y=\"" + Num(y - 17.0)
       + "\" width=\"18\" height=\"18\" fill=\"#3c9d50\" fill-opacity=\"0.25\"/>\n";
    s += TextMarkup(530.0, y, Said(language, "diagram.stable_region"), "");
    return s + "</g>\n";
}

} // namespace

double DiagramFrame::XOf(const double g1) const
{
    // Values outside the range are not clamped and land outside the plot. g1 = 1 gives 70 + 6 /
    // 6.5 * 520 = 550.
    return left + (g1 - gMin) / (gMax - gMin) * extent;
}

double DiagramFrame::YOf(const double g2) const
{
    // Turned over against XOf, because g2 grows upwards and SVG's y downwards: g2 = 1 gives 50 +
    // 0.5 / 6.5 * 520 = 90.
    return top + (gMax - g2) / (gMax - gMin) * extent;
}

GPoint DiagramFrame::PointAt(const double x, const double y) const
{
    // The inverse of XOf and YOf, in SVG user units: (550, 90) leads back to g1 = 1, g2 = 1. A
    // point outside the plot gives values outside the range.
    return {gMin + (x - left) / extent * (gMax - gMin), gMax - (y - top) / extent * (gMax - gMin)};
}

DiagramFrame StabilityDiagramFrame()
{
    // The values are matched by position and share one type, so a swapped pair would compile
    // without complaint.
    return {Size, GMin, GMax, PlotLeft, PlotTop, PlotExtent};
}

std::string StabilityDiagramBackdropKey(const ResonatorInputs& inputs, const std::string_view language)
{
    // All that ReachableG and the frame read; the mirrors' settings move the point only.
    return std::string(language) + " " + std::to_string(inputs.MirrorShift) + " " + std::to_string(inputs.PictureWidth)
         + "x" + std::to_string(inputs.PictureHeight);
}

DiagramPointParts StabilityDiagramPoint(const ResonatorInputs& inputs, const std::string_view language)
{
    ResonatorModel model = ModelOf(inputs);
    const Stability current = StabilityOf(model);
    return {Words(language, "diagram.desc",
                  {{"plane_parallel", Word(language, "diagram.landmark_plane_parallel")},
                   {"confocal", Word(language, "diagram.landmark_confocal")},
                   {"concentric", Word(language, "diagram.landmark_concentric")},
                   {"point", CurrentPointTitle(current, false, language)}}),
            CurrentPoint(StabilityDiagramFrame(), current, language)};
}

std::string StabilityDiagramSvg(const ResonatorInputs& inputs, const std::string_view language)
{
    const DiagramPointParts point = StabilityDiagramPoint(inputs, language);
    std::vector<double> g = ReachableG(inputs);
    g.push_back(1.0); // a flat mirror

    const DiagramFrame f = StabilityDiagramFrame();
    const std::string size = Num(f.size);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
           "width=\""
         + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size
         + "\" role=\"img\" aria-labelledby=\"fv-diagram-title fv-diagram-desc\" "
           "font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    svg += "<title id=\"fv-diagram-title\">" + Said(language, "diagram.title") + "</title>\n";
    svg += "<desc id=\"fv-diagram-desc\">" + EscapeXml(point.description) + "</desc>\n";
    svg += "<style>.fv-diagram-halo{paint-order:stroke;stroke:#ffffff;"
           "stroke-width:4px;stroke-linejoin:round}</style>\n";
    svg += "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"#ffffff\"/>\n";
    svg += "<clipPath id=\"fv-diagram-plot\"><rect x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) + "\" width=\""
         + Num(f.extent) + "\" height=\"" + Num(f.extent) + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#fv-diagram-plot)\">\n";
    svg += Grid(f) + StableRegion(f) + Reachable(f, g) + Hyperbola(f);
    svg += "</g>\n";
    svg += Axes(f, language) + RegionLabels(f, language) + Landmarks(f, language) + point.point + Legend(f, language);
    svg += "</svg>\n";
    return svg;
}
