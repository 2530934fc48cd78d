/*
 * Builds the mode spectrum as an SVG document and as a sentence. Both entry points get their mode
 * through ModeOf, so they agree on whether there is one; SpectrumLines then turns it into lines,
 * which XOf and LineTop map to the page. SVG's y grows downward, so a smaller y is higher up. The
 * document is appended in painting order (background, title, axis, lines, labels, legend), and
 * later parts cover earlier ones. Labels are placed by estimated text widths, since no font is
 * measured here.
 */
#include "picture/frequency_chart.h"

#include "model/mode_frequencies.h"
#include "model/stability.h"
#include "picture/svg_writer.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using svg::Line;
using svg::Num;
using svg::Text;

constexpr double Width = 640.0;
constexpr double HeightUnits = 320.0;
constexpr double AxisLeft = 50.0;
constexpr double AxisWidth = 500.0;
constexpr double Baseline = 240.0;
constexpr double TallestLine = 160.0; // family 0
// Family 4 still stands 160 - 4 * 27 = 52 units tall.
constexpr double LineStep = 27.0;     // each higher family this much shorter

// One colour per family, told apart also by the lines' lengths and labels;
// each at least 4.5 : 1 against the white, as its label's text.
const char* const FamilyColours[MaxSpectrumFamily + 1] = {"#1d4f91", "#b35309", "#1f7a45", "#8b3a8b", "#6b6b6b"};

// The labels' font size, their rows' distance, and how far they stand off
// their line.
constexpr double LabelSize = 14.0;
constexpr double LabelRow = 15.0;
constexpr double LabelGap = 5.0;

// Maps 0 to x = 50 and SpectrumEnd to x = 550; the ticks, lines and label boxes share this
// mapping.
double XOf(const double position)
{
    return AxisLeft + position / SpectrumEnd * AxisWidth;
}

// The y of a line's upper end: 80 for family 0, 107 for family 1, 188 for family 4.
double LineTop(const int family)
{
    return Baseline - TallestLine + LineStep * family;
}

std::string FamilyLabel(const int family, const std::string_view language)
{
    // Family 0 is a single mode with the same name in every language; the higher families take
    // their wording from the catalogue.
    return family == 0 ? std::string("TEM00")
                       : Words(language, "spectrum.family", {{"family", FormatNumber(family, 0, language)}});
}

std::string Axis(const std::string_view language)
{
    std::string s = Line(AxisLeft - 10.0, Baseline, AxisLeft + AxisWidth + 14.0, Baseline,
                         "stroke=\"#000000\" stroke-width=\"1.5\"");
    // The arrowhead's tip is at x = 572 and its base at 560, so it overlaps the axis line, which
    // ends at 564, and leaves no gap.
    s += "<path d=\"M" + Num(AxisLeft + AxisWidth + 22.0) + " " + Num(Baseline)
       + " l-12 -5 v10 Z\" fill=\"#000000\"/>\n";
    s += "<g font-size=\"16\" fill=\"#000000\">\n";
    // Ticks at 0, 0.5, 1, 1.5 and 2. The count is fixed here, so a change of SpectrumEnd needs a
    // change of this loop.
    for (int half = 0; half <= 4; ++half) {
        const double position = 0.5 * half;
        s += Line(XOf(position), Baseline, XOf(position), Baseline + 6.0, "stroke=\"#000000\"");
        s += Text(XOf(position), Baseline + 24.0, FormatNumber(position, 1, language), "text-anchor=\"middle\"");
    }
    s += "</g>\n";
    return s
         + Text(AxisLeft + AxisWidth / 2.0, Baseline + 50.0, Word(language, "spectrum.axis"),
                "font-size=\"16\" text-anchor=\"middle\"");
}

// A generous width of a label in user units: DejaVu Sans' advances, about
// as wide as the fallbacks', so that a label judged to fit does.
double LabelWidth(const std::string_view text)
{
    // Widths add up in em and are scaled by the font size plus 5 percent. "TEM00" gives 3 * 0.98 +
    // 2 * 0.66 = 4.26 em, about 62.6 units.
    double em = 0.0;
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == '.')
            em += 0.32;
        else if (c == 'm' || c == 'M' || c == 'T' || c == 'E')
            em += 0.98;
        else if (c == '+' || c == '=')
            em += 0.84;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // one per UTF-8 character
            em += 0.66;
    }
    return em * LabelSize * 1.05;
}

struct Box {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a label of these rows beside the line's top is crossed by no other
// line and meets no label placed before: right of the line, else left of it.
std::optional<Box> LabelPlace(const std::vector<SpectrumLine>& lines, const std::size_t index, const double width,
                              const int rows, const std::vector<Box>& placed)
{
    const double x = XOf(lines[index].position);
    // The first row's baseline lies 5 below the line's top, as Lines writes it; the two offsets
    // must change together. For family 0 the box starts at 74.08 and, with two rows, ends at
    // 103.08.
    const double top = LineTop(lines[index].family) + 5.0 - LabelSize * 0.78;
    const double bottom = top + LabelSize + LabelRow * (rows - 1);
    for (const Box box :
         {Box{x + LabelGap, x + LabelGap + width, top, bottom}, Box{x - LabelGap - width, x - LabelGap, top, bottom}}) {
        // Keeps the label 2 units inside the picture. At position 0 this rules out the left side
        // for a label about 60 wide: its box would start below 0.
        if (box.left < 2.0 || box.right > Width - 2.0)
            continue;
        bool free = true;
        for (std::size_t j = 0; j < lines.size() && free; ++j) {
            const double other = XOf(lines[j].position);
            // Another line blocks a 4-unit-wide strip from its top down to the axis. A shorter
            // line may thus pass under a label: family 4 starts at 188, well below a family 0 box.
            // The label's own line is skipped.
            free = j == index || !Overlap(box, {other - 2.0, other + 2.0, LineTop(lines[j].family), Baseline});
        }
        // Labels already placed are widened by 3 on both sides, so that neighbours in the same row
        // do not run together.
        for (const Box& label : placed)
            free = free && !Overlap(box, {label.left - 3.0, label.right + 3.0, label.top, label.bottom});
        if (free)
            return box;
    }
    return std::nullopt;
}

std::string Lines(const std::vector<SpectrumLine>& lines, const std::string_view language)
{
    std::string s = "<g id=\"fv-spectrum-lines\" stroke-linecap=\"butt\">\n";
    // Families in turn, the tallest first, so that a shorter line of a
    // family at the same place stays in sight on top of it.
    for (const SpectrumLine& line : lines) {
        const double x = XOf(line.position);
        // The family indexes the colour table directly, so it must lie in 0 .. MaxSpectrumFamily.
        const char* colour = FamilyColours[line.family];
        const std::string position = FormatNumber(line.position, 6, language);
        const std::string words = Words(language, "spectrum.reading",
                                        {{"family", FamilyLabel(line.family, language)}, {"position", position}});
        // Marked lines are twice as wide and dashed, so what lies beneath shows through the gaps.
        // The wording is escaped because it goes into an attribute.
        s += Line(x, Baseline, x, LineTop(line.family),
                  std::string("stroke=\"") + colour + "\" stroke-width=\"" + (line.degenerate ? "5" : "2.5")
                      + "\" data-family=\"" + std::to_string(line.family) + "\" data-position=\""
                      + FormatDecimal(line.position, 6) + "\" data-words=\"" + EscapeXml(words) + "\""
                      + (line.degenerate ? " data-degenerate=\"true\" stroke-dasharray=\"8 3\"" : ""));
    }
    s += "</g>\n";

    // The labels over every line, each where no other line crosses it: the
    // family and the position, or the family alone, or, where even that
    // crowds, none (the page shows it on pointing).
    s += "<g id=\"fv-spectrum-labels\" font-size=\"" + Num(LabelSize) + "\" class=\"fv-spectrum-halo\">\n";
    // Placement is greedy: a label once placed stays, and later lines must fit around it, so the
    // order of the lines sets their priority.
    std::vector<Box> placed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SpectrumLine& line = lines[i];
        const std::string family = FamilyLabel(line.family, language);
        const std::string position = FormatNumber(line.position, 6, language);
        // Two rows are tried on both sides of the line before one row is tried on either.
        for (const int rows : {2, 1}) {
            // The box must hold the wider row; with one row the position takes no part.
            const double width = std::max(LabelWidth(family), rows == 2 ? LabelWidth(position) : 0.0);
            const std::optional<Box> box = LabelPlace(lines, i, width, rows, placed);
            if (!box)
                continue;
            placed.push_back(*box);
            // LabelPlace returns just the box, so the side is read back from it: a box to the
            // right starts 5 past the line. A left label is anchored at its end, next to the line.
            const bool right = box->left > XOf(line.position);
            const double x = right ? box->left : box->right;
            const double y = LineTop(line.family) + 5.0;
            const std::string attributes = std::string("fill=\"") + FamilyColours[line.family] + "\""
                                         + (right ? "" : " text-anchor=\"end\"");
            s += Text(x, y, family, attributes);
            if (rows == 2)
                s += Text(x, y + LabelRow, position, attributes + " data-position-text=\"true\"");
            break;
        }
    }
    return s + "</g>\n";
}

// Explains the thick dashed stroke with a sample of it, which must match the one in Lines. It
// appears whenever there is a mode, even if no line is marked.
std::string DegenerateLegend(const std::string_view language)
{
    const double y = HeightUnits - 10.0;
    std::string s = "<g id=\"fv-spectrum-legend\" font-size=\"14\">\n";
    s += Line(AxisLeft, y - 24.0, AxisLeft, y + 2.0, "stroke=\"#000000\" stroke-width=\"5\" stroke-dasharray=\"8 3\"");
    s += Text(AxisLeft + 10.0, y,
              Words(language, "spectrum.degenerate", {{"span", FormatNumber(DegenerateSpan, 3, language)}}), "");
    return s + "</g>\n";
}

// Works on a model made for this call, so nothing is kept between calls.
std::optional<GaussianMode> ModeOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = ModelOf(inputs);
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
    // The description is the sentence SpectrumDescription returns for the same inputs;
    // aria-labelledby points at its id and the title's.
    svg += "<desc id=\"fv-spectrum-desc\">" + EscapeXml(SpectrumDescription(inputs, language)) + "</desc>\n";
    // The white stroke is painted before the fill, so it forms a halo around the letters instead
    // of eating into them.
    svg += "<style>.fv-spectrum-halo{paint-order:stroke;stroke:#ffffff;stroke-width:3px;stroke-linejoin:round}</"
           "style>\n";
    svg += "<rect width=\"" + Num(Width) + "\" height=\"" + Num(HeightUnits) + "\" fill=\"#ffffff\"/>\n";
    svg += Text(Width / 2.0, 28.0, Word(language, "spectrum.title"),
                "font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\"");
    svg += Axis(language);
    // Must come before the mode is dereferenced. The document is closed here too, so this case is
    // well formed without lines or legend.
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
    // Counts marked lines, not the places where they meet.
    int degenerate = 0;
    for (const SpectrumLine& line : lines)
        degenerate += line.degenerate ? 1 : 0;
    // The Gouy phase as a fraction of pi is the distance between neighbouring families in free
    // spectral ranges: a phase of pi / 2 gives 0.5.
    const std::string spacing = FormatNumber(mode->gouyPhase / std::numbers::pi, 6, language);
    if (degenerate == 0)
        return Words(language, "spectrum.description", {{"spacing", spacing}});
    return CountedWords(language, "spectrum.description_degenerate", {"count", static_cast<double>(degenerate)},
                        {{"spacing", spacing}, {"span", FormatNumber(DegenerateSpan, 3, language)}});
}
