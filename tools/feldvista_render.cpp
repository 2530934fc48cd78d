// feldvista-render: draws the resonator scene (and optionally the field) for
// the given settings and writes it as a BMP or PNG file, as the window would
// save it, or to standard output; --info prints the resonator's stability.
#include "model/field.h"
#include "model/stability.h"
#include "picture/bmp.h"
#include "picture/exception.h"
#include "picture/save_picture.h"
#include "picture/scene.h"
#include "tools/png_encoding.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum class Format { Bmp, Png };

struct RenderOptions {
    ResonatorInputs inputs;
    bool field = false;
    bool progress = false;
    bool info = false;
    std::string output;
    Format format = Format::Bmp;
};

// Picture sizes the renderer accepts. The narrowest width depends on the
// height (NarrowestPictureWidth); the largest size keeps a field run to
// seconds. The field is computed for the upper half and mirrored, so the
// height must be even.
constexpr int MaxPictureWidth = 2000;
constexpr int MinPictureHeight = 4;
constexpr int MaxPictureHeight = 1000;

constexpr int UsageError = 2;
constexpr int WriteError = 1;

const std::string StandardOutputName = "-";

// The whole of text as a decimal integer, or nothing. One sign at most.
std::optional<int> WholeNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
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
    if (*height < MinPictureHeight || *height > MaxPictureHeight)
        return "--size " + text + ": the height must be " + std::to_string(MinPictureHeight) + " to "
            + std::to_string(MaxPictureHeight);
    if (*height % 2 != 0)
        return "--size " + text + ": the height must be even, since the field is computed for the upper half"
            + " and mirrored";
    const int narrowest = NarrowestPictureWidth(*height);
    if (*width < narrowest || *width > MaxPictureWidth)
        return "--size " + text + ": at height " + std::to_string(*height) + " the width must be "
            + std::to_string(narrowest) + " to " + std::to_string(MaxPictureWidth)
            + ", so that the mirrors cannot cross";
    inputs.PictureWidth = *width;
    inputs.PictureHeight = *height;
    return {};
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The format the output's name asks for (.bmp or .png, any case), unless
// --format names one.
std::string ChooseFormat(const std::string& formatName, RenderOptions& options)
{
    std::string name = formatName;
    if (name.empty() && options.output == StandardOutputName)
        name = "bmp";
    if (name.empty()) {
        const auto dot = options.output.find_last_of("./");
        if (dot != std::string::npos && options.output[dot] == '.')
            name = Lower(options.output.substr(dot + 1));
        if (name != "bmp" && name != "png")
            return "cannot tell the picture format from the name '" + options.output
                + "': give it the extension .bmp or .png, or add --format bmp or --format png";
    }
    options.format = Lower(name) == "png" ? Format::Png : Format::Bmp;
    return {};
}

std::string CheckOptions(RenderOptions& options, const std::string& formatName)
{
    if (options.output.empty()) {
        if (!options.info)
            return "--output is required: -o FILE, or -o - for standard output (or --info alone)";
        if (options.field || !formatName.empty())
            return "--field and --format need a picture to write: add -o FILE";
        return {};
    }
    if (options.output == StandardOutputName && (options.progress || options.info))
        return "-o - writes the picture to standard output, so --progress and --info cannot print there";
    return ChooseFormat(formatName, options);
}

template <typename Number>
std::string Shortest(const Number value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ColumnOrNone(const std::optional<std::int32_t>& column)
{
    return column ? std::to_string(*column) : "none";
}

// The stability readout, one "name: value" line each. Numbers are written in
// the shortest form that reads back as the same value.
void PrintInfo(ResonatorModel& model)
{
    const Stability s = StabilityOf(model);
    const std::string lines = "left radius: " + Shortest(s.leftRadius) + "\n"
        + "right radius: " + Shortest(s.rightRadius) + "\n"
        + "left vertex: " + std::to_string(s.leftVertex) + "\n"
        + "right vertex: " + std::to_string(s.rightVertex) + "\n"
        + "left centre: " + ColumnOrNone(s.leftCentre) + "\n"
        + "right centre: " + ColumnOrNone(s.rightCentre) + "\n"
        + "L: " + Shortest(s.distance) + "\n"
        + "g1: " + Shortest(s.g1) + "\n"
        + "g2: " + Shortest(s.g2) + "\n"
        + "g1*g2: " + Shortest(s.product) + "\n"
        + "stability: " + VerdictName(s.verdict) + "\n";
    std::fputs(lines.c_str(), stdout);
}

// Whether everything written to standard output so far has arrived; if not,
// says so on standard error. error is the first error a write met, if any.
bool StandardOutputWritten(int error = 0)
{
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && error == 0 && !std::ferror(stdout))
        return true;
    if (error == 0)
        error = flushed ? EIO : errno;
    std::cerr << "feldvista-render: cannot write to standard output: "
              << (error == EPIPE ? "the reading end was closed (" + std::string(std::strerror(error)) + ")"
                                 : std::string(std::strerror(error)))
              << '\n';
    return false;
}

int Render(const RenderOptions& options)
{
    ResonatorModel model = MakeModel(options.inputs);
    SetMinRadius(model);
    if (options.info) {
        PrintInfo(model);
        if (!StandardOutputWritten())
            return WriteError;
    }
    if (options.output.empty())
        return 0;

    Picture picture(options.inputs.PictureWidth, options.inputs.PictureHeight);
    RedrawScene(model, picture);
    if (options.field) {
        int progressError = 0;
        RowProgress report;
        if (options.progress)
            report = [&progressError](const std::int32_t value) {
                if (std::printf("%d\n", value) < 0 && progressError == 0)
                    progressError = errno;
            };
        ComputeField(model, picture, report);
        if (!StandardOutputWritten(progressError))
            return WriteError;
    }

    const std::vector<std::uint8_t> bytes = options.format == Format::Png ? EncodePng(picture) : EncodeBmp(picture);
    if (options.output == StandardOutputName) {
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
        return StandardOutputWritten(written ? 0 : errno) ? 0 : WriteError;
    }
    try {
        SaveFile(bytes, options.output);
    } catch (const Exception& e) {
        std::cerr << "feldvista-render: " << e.what() << '\n';
        return WriteError;
    }
    return 0;
}

int Run(int argc, char** argv)
{
    RenderOptions options;
    std::string size = "445x150";
    std::string formatName;

    CLI::App app("Draws the resonator scene, optionally with its wave field, into a BMP or PNG file.",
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
                   "picture size WIDTHxHEIGHT: height " + std::to_string(MinPictureHeight) + " to "
                       + std::to_string(MaxPictureHeight) + " and even, width from height + "
                       + std::to_string(NarrowestPictureWidth(0)) + " to " + std::to_string(MaxPictureWidth))
        ->capture_default_str();
    app.add_flag("--progress", options.progress, "print each progress value of the field computation")
        ->needs(field);
    app.add_flag("--info", options.info, "print the mirrors' radii, positions and the stability g1*g2");
    app.add_option("-o,--output", options.output,
                   "file to write, .bmp or .png; - writes the picture to standard output");
    app.add_option("--format", formatName, "bmp or png, whatever the file's name")
        ->check(CLI::IsMember({"bmp", "png"}, CLI::ignore_case));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        const int status = app.exit(e);
        return StandardOutputWritten() ? status : WriteError;
    } catch (const CLI::ParseError& e) {
        std::cerr << "feldvista-render: " << e.what() << " (see --help)\n";
        return UsageError;
    }
    std::string error = ParseSize(size, options.inputs);
    if (error.empty())
        error = CheckOptions(options, formatName);
    if (!error.empty()) {
        std::cerr << "feldvista-render: " << error << '\n';
        return UsageError;
    }
    return Render(options);
}

} // namespace

int main(int argc, char** argv)
{
    // A reader that goes away (a pager quit early, `| head`) makes the write
    // fail with EPIPE, which is reported, instead of killing the program.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "feldvista-render: out of memory\n";
        return WriteError;
    } catch (const std::exception& e) {
        std::cerr << "feldvista-render: " << e.what() << '\n';
        return WriteError;
    }
}
