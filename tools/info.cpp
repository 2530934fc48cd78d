/*
 * Builds the whole report as text and writes it to standard output in one go. The stability
 * figures come first and are also the input for the fundamental mode, whose lines follow them. A
 * value that does not exist is shown as "none", and the ray's lines come last, only when a ray was
 * traced.
 */
#include "tools/info.h"

#include "model/mode.h"
#include "model/stability.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Without a precision, to_chars picks the shortest text that reads back exactly; for a double that
// is at most 24 characters. It writes no terminating zero, so result.ptr marks the end.
template <typename Number> std::string Shortest(const Number value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ColumnOrNone(const std::optional<std::int32_t>& column)
{
    return column ? std::to_string(*column) : "none";
}

// Every reflection point, then whether the ray stayed for all of them.
std::string RayLines(const RayTrace& ray)
{
    std::string text;
    // Starts at 1 because points[0] is not a reflection; points must therefore hold reflections +
    // 1 entries. With 0 reflections only the closing verdict line is printed.
    for (std::int32_t k = 1; k <= ray.reflections; ++k) {
        const RayPoint& p = ray.points[static_cast<std::size_t>(k)];
        text += "ray reflection " + std::to_string(k) + ": " + Shortest(p.x) + " " + Shortest(p.y) + "\n";
    }
    const std::string count = std::to_string(ray.reflections);
    return text + (ray.stays ? "ray: stays after " : "ray: leaves after ") + count + " reflections\n";
}

} // namespace

void PrintInfo(ResonatorModel& model, const std::optional<RayTrace>& ray)
{
    const Stability s = StabilityOf(model);
    // Values are turned into text here so that numbers, columns and the verdict fit one list,
    // whose order is the order printed.
    std::vector<std::pair<const char*, std::string>> lines = {
        {"left radius", Shortest(s.leftRadius)},
        {"right radius", Shortest(s.rightRadius)},
        {"left vertex", std::to_string(s.leftVertex)},
        {"right vertex", std::to_string(s.rightVertex)},
        {"left centre", ColumnOrNone(s.leftCentre)},
        {"right centre", ColumnOrNone(s.rightCentre)},
        {"L", Shortest(s.distance)},
        {"g1", Shortest(s.g1)},
        {"g2", Shortest(s.g2)},
        {"g1*g2", Shortest(s.product)},
        {"stability", VerdictName(s.verdict)},
    };
    // Without a mode, a single "mode: none" line takes the place of these seven.
    if (const std::optional<GaussianMode> mode = FundamentalMode(s)) {
        lines.insert(lines.end(), {
                                      {"waist radius", Shortest(mode->waistRadius)},
                                      {"waist position", Shortest(mode->waistPosition)},
                                      {"Rayleigh length", Shortest(mode->rayleighLength)},
                                      {"left beam radius", Shortest(mode->leftBeamRadius)},
                                      {"right beam radius", Shortest(mode->rightBeamRadius)},
                                      {"Gouy phase", Shortest(mode->gouyPhase)},
                                      {"mode spacing", Shortest(mode->modeSpacing)},
                                  });
    } else {
        lines.emplace_back("mode", "none");
    }
    std::string text;
    for (const auto& [name, value] : lines)
        text += std::string(name) + ": " + value + "\n";
    if (ray)
        text += RayLines(*ray);
    std::fputs(text.c_str(), stdout);
}
