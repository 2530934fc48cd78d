/*
 * Handles the outputs that replace the resonator's picture: it checks the options given with them
 * and builds the bytes to write. CheckRayAndSpotOptions comes first and leaves at most one such
 * output set, which the if-chains further down rely on. When WritesAlone then says yes,
 * CheckAloneOutput refuses options that do not apply, and AloneOutputBytes produces the SVG text
 * or the encoded spot. The checks return an empty string for success, else the message to show.
 */
#include "tools/alone_outputs.h"

#include "model/fox_li.h"
#include "model/mode.h"
#include "model/stability.h"
#include "picture/bmp.h"
#include "picture/frequency_chart.h"
#include "picture/light_chart.h"
#include "picture/ray_chart.h"
#include "picture/stability_diagram.h"
#include "tools/output.h"
#include "tools/png_encoding.h"

#include <string>

namespace {

// The names of the outputs written alone that were asked for.
std::vector<std::string> AloneOutputs(const RenderOptions& options)
{
    std::vector<std::string> names;
    if (options.diagram)
        names.emplace_back("--diagram");
    if (options.spectrum)
        names.emplace_back("--spectrum");
    if (options.rayChart)
        names.emplace_back("--ray-chart");
    if (options.spot)
        names.emplace_back("--spot");
    if (options.lightChart)
        names.emplace_back("--light-chart");
    // Tests whether a round-trip count is present, not its value, so a count of 0 still asks for
    // the profile.
    if (options.lightProfile)
        names.emplace_back("--light-profile");
    return names;
}

// What an output written alone says it is.
std::string AloneWhat(const RenderOptions& options)
{
    if (options.diagram)
        return "--diagram writes the stability diagram alone";
    if (options.spectrum)
        return "--spectrum writes the mode spectrum alone";
    if (options.rayChart)
        return "--ray-chart writes the ray-height chart alone";
    if (options.lightChart)
        return "--light-chart writes the flash's power chart alone";
    if (options.lightProfile)
        return "--light-profile writes the flash's profile chart alone";
    // The fallback: with no output set this would speak of the spot, so call it only once
    // WritesAlone holds.
    return "--spot writes the mirror's spot alone";
}

bool HasMode(const ResonatorInputs& inputs)
{
    ResonatorModel model = ModelOf(inputs);
    return FundamentalMode(StabilityOf(model)).has_value();
}

} // namespace

std::string CheckRayAndSpotOptions(const RenderOptions& options)
{
    const std::vector<std::string> alone = AloneOutputs(options);
    if (alone.size() > 1) {
        std::string given = alone[0];
        // Three names join as "--diagram, --spectrum and --spot": i = 1 takes the comma, and i =
        // 2, the last, takes "and".
        for (std::size_t i = 1; i < alone.size(); ++i)
            given += (i + 1 == alone.size() ? " and " : ", ") + alone[i];
        return "--diagram, --spectrum, --ray-chart, --spot, --light-chart and --light-profile each write a file of "
               "their own: give one of them, not "
             + given;
    }
    // AloneOutputBytes dereferences the ray for this chart without testing it again, so this check
    // has to come before it.
    if (options.rayChart && !options.setup.ray)
        return "--ray-chart shows the traced ray's heights: it needs --ray H, the start height";
    return {};
}

bool WritesAlone(const RenderOptions& options)
{
    return !AloneOutputs(options).empty();
}

std::string CheckAloneOutput(RenderOptions& options, const std::string& formatName, const std::string& period)
{
    const bool svg = !options.spot;
    const Setup& setup = options.setup;
    // A ray is the chart's own input, but stray beside any other output written alone.
    const bool strayRay = setup.ray && !options.rayChart;
    if (setup.field || setup.phase || options.frames || setup.beam || strayRay || !period.empty()
        || (svg && !formatName.empty()) || setup.light || setup.trips) {
        // The message lists whatever this output refuses, not just the option that was given. A
        // spot keeps --format, and the ray chart keeps --ray.
        std::vector<std::string> refused = {"--field", "--phase", "--frames", "--period",
                                            "--beam",  "--light", "--trips"};
        if (!options.rayChart)
            refused.emplace_back("--ray");
        if (svg)
            refused.emplace_back("--format");
        std::string list = refused[0];
        for (std::size_t i = 1; i < refused.size(); ++i)
            list += (i + 1 == refused.size() ? " or " : ", ") + refused[i];
        return AloneWhat(options) + ": it takes no " + list;
    }
    // Reads the inputs, so they must already be built from the setup and picture size.
    if (options.spot && !HasMode(options.inputs))
        return "--spot: no stable mode at these settings (g1*g2 is not between 0 and 1), so there is no spot to draw";
    if (options.output.empty())
        return AloneWhat(options) + ": it needs a file to write, -o FILE" + (svg ? ".svg" : ".bmp or .png")
             + ", or -o - for standard output";
    // The printed text would mix with the file's bytes on the same stream.
    if (options.output == StandardOutputName && options.info)
        return "-o - writes to standard output, so --info cannot print there";
    // Standard output is exempt, since "-" has no extension to check.
    if (svg && options.output != StandardOutputName && Extension(options.output) != "svg")
        return AloneWhat(options) + " as SVG: give the file the extension .svg, not '" + options.output + "'";
    return {};
}

std::vector<std::uint8_t> AloneOutputBytes(const RenderOptions& options)
{
    std::string svg;
    if (options.diagram)
        svg = StabilityDiagramSvg(options.inputs, options.language);
    else if (options.spectrum)
        svg = SpectrumSvg(options.inputs, options.language);
    else if (options.rayChart)
        svg = RayChartSvg(options.inputs, *options.setup.ray, options.setup.bounces.value_or(DefaultRayBounces),
                          options.language);
    else if (options.lightChart)
        svg = LightChartSvg(LightOf(options.inputs), options.language);
    else if (options.lightProfile)
        svg = LightProfileSvg(LightOf(options.inputs), *options.lightProfile, options.language);
    if (!options.spot)
        return {svg.begin(), svg.end()};
    const std::optional<Picture> spot = SpotPicture(options.inputs, *options.spot, options.setup.tem);
    // No bytes stand for no spot; CheckAloneOutput has already refused settings without a mode.
    if (!spot)
        return {};
    // Only PNG and BMP remain here, as ChooseFormat turns down a GIF for a spot.
    return options.format == Format::Png ? EncodePng(*spot) : EncodeBmp(*spot);
}
