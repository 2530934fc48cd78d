/*
 * Gathers the --info text in one string and writes it to standard output with one call at the end.
 * PrintInfo derives a single basis from the inputs, asks the readouts that carry an info label for
 * their values, and appends the ray's lines when a ray was traced.
 */
#include "tools/info.h"

#include "model/readouts.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

template <typename Number> std::string Shortest(const Number value)
{
    // Ample for a double's 24 characters at most; to_chars adds no terminator, so result.ptr marks
    // the end.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A readout's number as --info writes it.
std::string InfoNumber(const InfoForm form, const double number)
{
    switch (form) {
    case InfoForm::ShortestFloat:
        // Narrowed first, so 0.1f prints as 0.1 and not as 0.10000000149011612.
        return Shortest(static_cast<float>(number));
    case InfoForm::Whole:
        return Shortest(static_cast<std::int64_t>(number));
    case InfoForm::Shortest:
        break;
    }
    return Shortest(number);
}

// Every reflection point, then whether the ray stayed for all of them.
std::string RayLines(const RayTrace& ray)
{
    std::string text;
    // Starts at 1, passing over points[0], so points must hold reflections + 1 entries.
    for (std::int32_t k = 1; k <= ray.reflections; ++k) {
        const RayPoint& p = ray.points[static_cast<std::size_t>(k)];
        text += "ray reflection " + std::to_string(k) + ": " + Shortest(p.x) + " " + Shortest(p.y) + "\n";
    }
    const std::string count = std::to_string(ray.reflections);
    return text + (ray.stays ? "ray: stays after " : "ray: leaves after ") + count + " reflections\n";
}

} // namespace

void PrintInfo(const ResonatorInputs& inputs, const std::optional<RayTrace>& ray)
{
    const ReadoutBasis basis = ReadoutBasisOf(inputs);
    std::string text;
    for (const Readout& readout : Readouts()) {
        if (readout.info.empty())
            continue;
        const Reading reading = readout.value(basis);
        // A reading with neither number nor name gets no line.
        if (reading.number)
            text += std::string(readout.info) + ": " + InfoNumber(readout.infoForm, *reading.number) + "\n";
        else if (!reading.name.empty())
            text += std::string(readout.info) + ": " + std::string(reading.name) + "\n";
    }
    if (ray)
        text += RayLines(*ray);
    std::fputs(text.c_str(), stdout);
}
