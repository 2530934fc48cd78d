#include "picture/frequency_chart.h"

#include "model/mode_frequencies.h"
#include "model/stability.h"
#include "picture/xml_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"

#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double Width = 640.0;
constexpr double HeightUnits = 320.0;
constexpr double AxisLeft = 50.0;
constexpr double AxisWidth = 500.0;
constexpr double Baseline = 240.0;
constexpr double TallestLine = 160.0; // family 0
constexpr double LineStep = 27.0;     // each higher family this much shorter

// One colour per family, told apart also by the lines' lengths and labels.
const char* const FamilyColours[MaxSpectrumFamily + 1] = {"#1d4f91", "#d2691e", "#2e8b57", "#8b3a8b", "#6b6b6b"};

std::string Num(const double value)
{
    return FormatDecimal(value, 2);
}

double XOf(const double position)
{
    return AxisLeft + position / SpectrumEnd * AxisWidth;
}

double LineTop(const int family)
{
    return Baseline - TallestLine + LineStep * family;
}

std::string Text(const double x, const double y, const std::string_view content, const std::string& attributes)
{
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + attributes + ">" + EscapeXml(content) + "</text>\n";
}

std::string FamilyLabel(const int family, const std::string_view language)
{
    return family == 0 ? std::string("TEM00")
                       : Words(language, "spectrum.family", {{"family", std::to_string(family)}});
}

std::string Axis(const std::string_view language)
{
    std::string s = "<line x1=\"" + Num(AxisLeft - 10.0) + "\" y1=\"" + Num(Baseline) + "\" x2=\""
                  + Num(AxisLeft + AxisWidth + 14.0) + "\" y2=\"" + Num(Baseline)
                  + "\" stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
    s += "<path d=\"M" + Num(AxisLeft + AxisWidth + 22.0) + " " + Num(Baseline)
       + " l-12 -5 v10 Z\" fill=\"#000000\"/>\n";
    s += "<g font-size=\"16\" fill=\"#000000\">\n";
    for (int half = 0; half <= 4; ++half) {
        const double position = 0.5 * half;
        s += "<line x1=\"" + Num(XOf(position)) + "\" y1=\"" + Num(Baseline) + "\" x2=\"" + Num(XOf(position))
           + "\" y2=\"" + Num(Baseline + 6.0) + "\" stroke=\"#000000\"/>\n";
        s += Text(XOf(position), Baseline + 24.0, FormatNumber(position, 1, language), "text-anchor=\"middle\"");
    }
    s += "</g>\n";
    return s
         + Text(AxisLeft + AxisWidth / 2.0, Baseline + 50.0, Word(language, "spectrum.axis"),
                "font-size=\"16\" text-anchor=\"middle\"");
}

std::string Lines(const std::vector<SpectrumLine>& lines, const std::string_view language)
{
    std::string s = "<g id=\"fv-spectrum-lines\" stroke-linecap=\"butt\">\n";
    // Families in turn, the tallest first, so that a shorter line of a
    // family at the same place stays in sight on top of it.
    for (const SpectrumLine& line : lines) {
        const double x = XOf(line.position);
        const char* colour = FamilyColours[line.family];
        s += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(Baseline) + "\" x2=\"" + Num(x) + "\" y2=\""
           + Num(LineTop(line.family)) + "\" stroke=\"" + colour + "\" stroke-width=\""
           + (line.degenerate ? "5" : "2.5") + "\" data-family=\"" + std::to_string(line.family) + "\" data-position=\""
           + FormatDecimal(line.position, 6) + "\""
           + (line.degenerate ? " data-degenerate=\"true\" stroke-dasharray=\"8 3\"" : "") + "/>\n";
        s += Text(x + 6.0, LineTop(line.family) + 5.0, FamilyLabel(line.family, language),
                  std::string("font-size=\"13\" fill=\"") + colour + "\" class=\"fv-spectrum-halo\"");
    }
    return s + "</g>\n";
}

std::string DegenerateLegend(const std::string_view language)
{
    const double y = HeightUnits - 10.0;
    std::string s = "<g id=\"fv-spectrum-legend\" font-size=\"14\">\n";
    s += "<line x1=\"" + Num(AxisLeft) + "\" y1=\"" + Num(y - 24.0) + "\" x2=\"" + Num(AxisLeft) + "\" y2=\""
       + Num(y + 2.0) + "\" stroke=\"#000000\" stroke-width=\"5\" stroke-dasharray=\"8 3\"/>\n";
    s += Text(AxisLeft + 10.0, y,
              Words(language, "spectrum.degenerate", {{"span", FormatNumber(DegenerateSpan, 3, language)}}), "");
    return s + "</g>\n";
}

std::optional<GaussianMode> ModeOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = MakeModel(inputs);
    SetMinRadius(model);
    return FundamentalMode(StabilityOf(model));
}

} // namespace

std::string SpectrumSvg(const ResonatorInputs& inputs, const std::string_view language)
{
    const std::optional<GaussianMode> mode = ModeOf(inputs);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(Width) + "\" height=\""
         + Num(HeightUnits) + "\" viewBox=\"0 0 " + Num(Width) + " " + Num(HeightUnits)
         + "\" role=\"img\" aria-labelledby=\"fv-spectrum-title fv-spectrum-desc\" "
           "font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    svg += "<title id=\"fv-spectrum-title\">" + EscapeXml(Word(language, "spectrum.title")) + "</title>\n";
    svg += "<desc id=\"fv-spectrum-desc\">" + EscapeXml(SpectrumDescription(inputs, language)) + "</desc>\n";
    svg += "<style>.fv-spectrum-halo{paint-order:stroke;stroke:#ffffff;stroke-width:3px;stroke-linejoin:round}</"
           "style>\n";
    svg += "<rect width=\"" + Num(Width) + "\" height=\"" + Num(HeightUnits) + "\" fill=\"#ffffff\"/>\n";
    svg += Text(Width / 2.0, 28.0, Word(language, "spectrum.title"),
                "font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\"");
    svg += Axis(language);
    if (!mode) {
        svg += Text(Width / 2.0, Baseline - TallestLine / 2.0, Word(language, "mode.none"),
                    "id=\"fv-spectrum-no-mode\" font-size=\"20\" font-style=\"italic\" fill=\"#8a2020\" "
                    "text-anchor=\"middle\"");
        return svg + "</svg>\n";
    }
    const std::vector<SpectrumLine> lines = SpectrumLines(*mode);
    svg += Lines(lines, language);
    svg += DegenerateLegend(language);
    return svg + "</svg>\n";
}

std::string SpectrumDescription(const ResonatorInputs& inputs, const std::string_view language)
{
    const std::optional<GaussianMode> mode = ModeOf(inputs);
    if (!mode)
        return std::string(Word(language, "spectrum.description_none"));
    const std::vector<SpectrumLine> lines = SpectrumLines(*mode);
    int degenerate = 0;
    for (const SpectrumLine& line : lines)
        degenerate += line.degenerate ? 1 : 0;
    const std::string spacing = FormatNumber(mode->gouyPhase / std::numbers::pi, 6, language);
    if (degenerate == 0)
        return Words(language, "spectrum.description", {{"spacing", spacing}});
    return Words(language, "spectrum.description_degenerate",
                 {{"spacing", spacing},
                  {"count", std::to_string(degenerate)},
                  {"span", FormatNumber(DegenerateSpan, 3, language)}});
}
