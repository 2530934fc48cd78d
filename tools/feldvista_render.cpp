// feldvista-render: draws the resonator scene (and optionally the field) for
// the given settings and writes it as a BMP file, as the window would save it.
#include "model/field.h"
#include "picture/exception.h"
#include "picture/save_picture.h"
#include "picture/scene.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct RenderOptions {
    ResonatorInputs inputs;
    bool field = false;
    bool progress = false;
    std::string output;
};

// Picture sizes the renderer accepts. The narrowest keeps the shifted right
// mirror to the right of the left one; the largest keeps a field run to seconds.
constexpr int MinPictureWidth = 64;
constexpr int MaxPictureWidth = 2000;
constexpr int MinPictureHeight = 4;
constexpr int MaxPictureHeight = 1000;

constexpr int UsageError = 2;
constexpr int SaveError = 1;

// The whole of text as a decimal integer, or nothing.
std::optional<int> WholeNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A slider position: a whole decimal number within the slider's range. The
// text is handed on in plain form, since the parser would otherwise read a
// leading zero as octal.
CLI::Validator WholeNumberIn(const int low, const int high)
{
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const std::optional<int> value = WholeNumber(text);
            if (!value || *value < low || *value > high)
                return "'" + text + "' is not a whole number from " + range;
            text = std::to_string(*value);
            return {};
        },
        "[" + std::to_string(low) + ".." + std::to_string(high) + "]");
}

// Parses "WxH" into the inputs' picture size, within the accepted bounds.
std::string ParseSize(const std::string& text, ResonatorInputs& inputs)
{
    const auto x = text.find('x');
    const std::optional<int> width = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, x));
    const std::optional<int> height = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
    if (!width || !height)
        return "--size must look like WIDTHxHEIGHT, for example 445x150, not '" + text + "'";
    if (*width < MinPictureWidth || *width > MaxPictureWidth || *height < MinPictureHeight
        || *height > MaxPictureHeight)
        return "--size " + text + " is out of range: width " + std::to_string(MinPictureWidth) + " to "
            + std::to_string(MaxPictureWidth) + ", height " + std::to_string(MinPictureHeight) + " to "
            + std::to_string(MaxPictureHeight);
    inputs.PictureWidth = *width;
    inputs.PictureHeight = *height;
    return {};
}

int Render(const RenderOptions& options)
{
    ResonatorModel model = MakeModel(options.inputs);
    Picture picture(options.inputs.PictureWidth, options.inputs.PictureHeight);
    SetMinRadius(model);
    RedrawScene(model, picture);
    if (options.field) {
        RowProgress report;
        if (options.progress)
            report = [](const std::int32_t value) { std::printf("%d\n", value); };
        ComputeField(model, picture, report);
        std::fflush(stdout);
    }
    try {
        SavePicture(picture, options.output);
    } catch (const Exception& e) {
        std::cerr << "feldvista-render: " << e.what() << '\n';
        return SaveError;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    RenderOptions options;
    std::string size = "445x150";

    CLI::App app("Draws the resonator scene, optionally with its wave field, into a BMP file.",
                 "feldvista-render");
    app.add_option("--left", options.inputs.LeftSliderPosition, "left mirror's radius slider, 0 to 100")
        ->transform(WholeNumberIn(0, 100))
        ->capture_default_str();
    app.add_option("--right", options.inputs.RightSliderPosition, "right mirror's radius slider, 0 to 100")
        ->transform(WholeNumberIn(0, 100))
        ->capture_default_str();
    app.add_option("--shift", options.inputs.MirrorShift, "shift of the right mirror in pixels, -14 to 14")
        ->transform(WholeNumberIn(-14, 14))
        ->capture_default_str();
    app.add_flag("--left-flat", options.inputs.LeftFlat, "left mirror flat (R = unendlich)");
    app.add_flag("--right-flat", options.inputs.RightFlat, "right mirror flat (R = unendlich)");
    CLI::Option* const field = app.add_flag("--field", options.field, "compute the field after drawing the scene");
    app.add_option("--size", size,
                   "picture size WIDTHxHEIGHT, width " + std::to_string(MinPictureWidth) + " to "
                       + std::to_string(MaxPictureWidth) + ", height " + std::to_string(MinPictureHeight)
                       + " to " + std::to_string(MaxPictureHeight))
        ->capture_default_str();
    app.add_flag("--progress", options.progress, "print each progress value of the field computation")
        ->needs(field);
    app.add_option("-o,--output", options.output, "BMP file to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "feldvista-render: " << e.what() << " (see --help)\n";
        return UsageError;
    }
    if (const std::string error = ParseSize(size, options.inputs); !error.empty()) {
        std::cerr << "feldvista-render: " << error << '\n';
        return UsageError;
    }
    return Render(options);
}
