// feldvista-render: draws the resonator scene (and optionally the field, one
// phase of it, the beam, a traced ray) for the given settings and writes it as
// a BMP or PNG file, as the window would save it, or to standard output;
// --frames writes the field in motion as an animated GIF or one PNG per frame,
// --diagram the g1-g2 stability diagram, --spectrum the mode spectrum and
// --ray-chart the ray's heights as SVG, --spot a mirror's spot; --info prints
// the resonator's stability, its fundamental mode and the ray's reflections.
#include "model/controls.h"
#include "model/field.h"
#include "model/field_motion.h"
#include "model/fox_li.h"
#include "model/mode.h"
#include "model/ray.h"
#include "model/settings.h"
#include "model/stability.h"
#include "picture/bmp.h"
#include "picture/drawn_over.h"
#include "picture/light_picture.h"
#include "picture/scene.h"
#include "tools/alone_outputs.h"
#include "tools/frames.h"
#include "tools/gif_encoding.h"
#include "tools/info.h"
#include "tools/interrupt_cleanup.h"
#include "tools/output.h"
#include "tools/png_encoding.h"
#include "tools/quoting.h"
#include "tools/render_options.h"
#include "words/catalogue.h"
#include "words/listing.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Picture sizes the renderer accepts. The narrowest width depends on the
// height (NarrowestPictureWidth); the largest size keeps a field run to
// seconds. The field is computed for the upper half and mirrored, so the
// height must be even.
constexpr int MaxPictureWidth = 2000;
constexpr int MinPictureHeight = 4;
// Also the upper limit the parser sets for --ray, since the real picture height is not known while
// options are being read.
constexpr int MaxPictureHeight = 1000;

// Exit statuses: 2 for a command line that cannot be used, 1 for a failure while computing or
// writing, running out of memory included.
constexpr int UsageError = 2;
constexpr int WriteError = 1;

constexpr int MinGifDelay = 2; // hundredths; viewers slow shorter delays down

// The animation takes as long by default as the waves' period on the page, in
// seconds as --period reads them.
std::string DefaultPeriod()
{
    // to_chars gives the shortest text that reads back as the same number, whatever the locale,
    // and 32 characters hold any double. Dividing by 1000.0 keeps the fraction: 2500 would become
    // "2.5". The help and ParsePeriod both use this text, so the stated default is the one
    // applied.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, WavePeriodMilliseconds / 1000.0);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// A whole decimal number within low..high (a slider position, a phase). The
// text is handed on in plain form, since the parser would otherwise read a
// leading zero as octal.
CLI::Validator WholeNumberIn(const int low, const int high)
{
    // The lambda keeps its own copy of this text, as the validator is used long after this
    // function has returned.
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const std::optional<int> value = WholeNumber(text);
            if (!value || *value < low || *value > high)
                return "'" + text + "' is not a whole number from " + range;
            // Changes the option's text itself, so "007" goes on as "7" and "+5" as "5". That
            // works only when the validator is attached with transform; check would throw the
            // changed text away.
            text = std::to_string(*value);
            return {};
        },
        "[" + std::to_string(low) + ".." + std::to_string(high) + "]");
}

// An empty -o is a mistake (an unset variable in a script), not the absence
// of -o.
CLI::Validator NonEmptyFileName()
{
    return CLI::Validator(
        [](const std::string& name) -> std::string {
            return name.empty() ? "the file name is empty: give a file, or - for standard output" : "";
        },
        "");
}

// Parses "WxH" into the inputs' picture size, within the accepted bounds.
std::string ParseSize(const std::string& text, ResonatorInputs& inputs)
{
    // Splits at the first small x: "640x480" gives 640 and 480. In "640x480x2" the second part is
    // "480x2", which WholeNumber refuses. Without an x both numbers are missing and one message
    // covers every malformed size. Negative numbers get through here and fail the range tests
    // below.
    const auto x = text.find('x');
    const std::optional<int> width = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, x));
    const std::optional<int> height = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
    if (!width || !height)
        return "--size must look like WIDTHxHEIGHT, for example " + std::to_string(DesignedPictureWidth) + "x"
             + std::to_string(DesignedPictureHeight) + ", not '" + text + "'";
    if (*height < MinPictureHeight || *height > MaxPictureHeight)
        return "--size " + text + ": the height must be " + std::to_string(MinPictureHeight) + " to "
             + std::to_string(MaxPictureHeight);
    if (*height % 2 != 0)
        return "--size " + text + ": the height must be even, since the field is computed for the upper half"
             + " and mirrored";
    // The limit follows from the height, so the height has to be checked before the width.
    const int narrowest = NarrowestPictureWidth(*height);
    if (*width < narrowest || *width > MaxPictureWidth)
        return "--size " + text + ": at height " + std::to_string(*height) + " the width must be "
             + std::to_string(narrowest) + " to " + std::to_string(MaxPictureWidth)
             + ", so that the mirrors cannot cross";
    // The inputs are changed only after every test has passed; on an error they keep their old
    // size.
    inputs.PictureWidth = *width;
    inputs.PictureHeight = *height;
    return {};
}

// The time of one period of the animation, in seconds, as each frame's delay
// in GIF's hundredths of a second: rounded, at least MinGifDelay.
std::string ParsePeriod(const std::string& text, RenderOptions& options)
{
    // from_chars also reads "inf" and "nan" as numbers, hence the finiteness test below. The point
    // is the decimal sign in every locale.
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)
        || seconds <= 0.0)
        return "--period must be a number of seconds greater than 0, not '" + text + "'";
    // Needs options.frames set and not zero; CheckOptions calls this only with --frames, which the
    // parser holds to 2 or more. Two seconds over 36 frames are 200 / 36 = 5.56 hundredths,
    // rounded to 6.
    const double delay = std::round(seconds * 100.0 / *options.frames);
    // Compared while still a double, because converting a value too large for int would be
    // undefined behaviour.
    if (delay > MaxGifDelay)
        return "--period " + text + ": each of the " + std::to_string(*options.frames)
             + " frames would show for longer than 655.35 seconds, the most a GIF frame can";
    // The lower limit can stretch the animation: one second over 360 frames rounds to 0, is raised
    // to 2, and the whole period then takes 7.2 seconds.
    options.frameDelay = std::max(MinGifDelay, static_cast<int>(delay));
    return {};
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // letters outside ASCII, hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether the last part of the name (not its folder) holds the frame number's
// place exactly once.
bool IsFramePattern(const std::string& name)
{
    // Without a slash the whole name is the last part, and its offset in the comparison below is
    // 0.
    const auto slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto at = base.find(FramePattern);
    // The last condition refuses a pattern in the folder as well: the first match in the full name
    // must be the one found in the last part. In a name starting "out/frame-" the slash is at 3
    // and the match at 6 within the last part, so it must be at 4 + 6 = 10 overall.
    return at != std::string::npos && base.find(FramePattern, at + 1) == std::string::npos
        && name.find(FramePattern) == (slash == std::string::npos ? 0 : slash + 1) + at;
}

// The format the output's name asks for (.bmp, .png, .gif, any case), unless
// --format names one; an animation is a GIF or PNG frames.
std::string ChooseFormat(const std::string& formatName, RenderOptions& options)
{
    std::string name = Lower(formatName);
    const bool toStandardOutput = options.output == StandardOutputName;
    if (name.empty() && toStandardOutput)
        name = options.frames ? "gif" : "bmp";
    if (name.empty()) {
        name = Extension(options.output);
        if (name != "bmp" && name != "png" && name != "gif")
            return "cannot tell the picture format from the name '" + options.output
                 + "': give it the extension .bmp, .png or .gif, or add --format bmp, png or gif";
    }
    options.format = name == "png" ? Format::Png : name == "gif" ? Format::Gif : Format::Bmp;
    if (!options.frames) {
        // A spot is never animated, so it is not advised to be.
        if (options.format == Format::Gif && options.spot)
            return "--spot writes a BMP or PNG picture: give the file the extension .bmp or .png, not '"
                 + options.output + "'";
        if (options.format == Format::Gif)
            return "a GIF is written for an animation: add --frames N (and --field), or write a .bmp or .png";
        return {};
    }
    if (options.format == Format::Gif)
        return {};
    const std::string ways = "-o NAME.gif for an animated GIF, or -o NAME-" + FramePattern
                           + ".png for one PNG file per frame";
    if (options.format == Format::Bmp)
        return "--frames writes " + ways;
    if (toStandardOutput)
        return "--frames writes PNG frames to files, not to standard output: use --format gif with -o -";
    if (!IsFramePattern(options.output))
        return "--frames with a PNG name writes one file per frame: put " + FramePattern
             + " once into the file's name where the frame's number goes, as in -o frame-" + FramePattern
             + ".png, not '" + options.output + "'";
    options.pngFrames = true;
    return {};
}

// Where no picture is written: the options that change nothing but the
// picture, refused all together when one of them is given.
std::string PictureOnlyError(const Setup& setup, const std::string& formatName)
{
    std::vector<std::string> options;
    bool given = !formatName.empty();
    for (const Control& control : Controls) {
        if (!control.onlyDrawn)
            continue;
        options.emplace_back(control.option);
        given = given || IsSet(setup, control);
    }
    options.emplace_back("--format");
    return given ? Listed(options, "and") + " need a picture to write: add -o FILE" : std::string();
}

std::string CheckOptions(RenderOptions& options, const std::string& formatName, const std::string& period)
{
    if (std::string error = CheckRayAndSpotOptions(options); !error.empty())
        return error;
    if (WritesAlone(options)) {
        std::string error = CheckAloneOutput(options, formatName, period);
        // A spot is a picture: its format is chosen as the scene's is.
        if (error.empty() && options.spot)
            error = ChooseFormat(formatName, options);
        return error;
    }
    if (options.setup.light && (options.setup.field || options.setup.phase || options.frames || !period.empty()))
        return "--light draws the light the mirrors hold in place of the field: it takes no --field, --phase, "
               "--frames or --period";
    if (options.setup.phase && options.frames)
        return "--phase and --frames cannot be given together: --frames writes every phase it needs";
    if (options.frames && !options.setup.field)
        return "--frames needs --field: the phases are those of the field";
    if (!period.empty() && !options.frames)
        return "--period is the time of an animation's period: it needs --frames";
    if (options.frames && PhaseCount % *options.frames != 0)
        return "--frames " + std::to_string(*options.frames) + ": the number of frames must divide "
             + std::to_string(PhaseCount) + " (2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 18, 20, 24, 30, 36, 40, 45, 60, 72,"
             + " 90, 120, 180 or 360), so that every frame shows a whole degree";
    if (options.frames) {
        std::string error = ParsePeriod(period.empty() ? DefaultPeriod() : period, options);
        if (!error.empty())
            return error;
    }
    if (options.output.empty()) {
        if (!options.info)
            return "--output is required: -o FILE, or -o - for standard output (or --info alone)";
        return PictureOnlyError(options.setup, formatName);
    }
    if (options.output == StandardOutputName && (options.progress || options.info))
        return "-o - writes the picture to standard output, so --progress and --info cannot print there";
    return ChooseFormat(formatName, options);
}

int Render(const RenderOptions& options)
{
    ResonatorModel model = ModelOf(options.inputs);
    const Setup& setup = options.setup;
    if (options.info) {
        std::optional<RayTrace> ray;
        if (setup.ray)
            ray = TraceRay(model, *setup.ray, setup.bounces.value_or(DefaultRayBounces));
        PrintInfo(options.inputs, ray);
        if (!StandardOutputWritten())
            return WriteError;
    }
    if (WritesAlone(options))
        return Write(AloneOutputBytes(options), options.output) ? 0 : WriteError;
    if (options.output.empty())
        return 0;

    Picture picture(options.inputs.PictureWidth, options.inputs.PictureHeight);
    RedrawScene(model, picture);
    if (options.frames) {
        const FrameRun run{*options.frames,  options.frameDelay, setup,
                           options.progress, options.pngFrames,  options.output};
        return WriteFrames(run, model, picture) ? 0 : WriteError;
    }
    if (setup.field) {
        int progressError = 0;
        RowProgress report;
        if (options.progress)
            report = [&progressError](const std::int32_t value) {
                if (std::printf("%d\n", value) < 0 && progressError == 0)
                    progressError = errno;
            };
        if (setup.phase) {
            FieldSums sums;
            ComputeFieldSums(model, sums, report);
            DrawFieldFrame(model, sums, *setup.phase, picture);
        } else {
            ComputeField(model, picture, report);
        }
        if (!StandardOutputWritten(progressError))
            return WriteError;
    }
    if (setup.light)
        DrawLight(model, LightOf(options.inputs), setup.trips, picture);
    DrawOver(setup, model, picture);

    const std::vector<std::uint8_t> bytes = options.format == Format::Png ? EncodePng(picture) : EncodeBmp(picture);
    return Write(bytes, options.output) ? 0 : WriteError;
}

// What the help says of each control's option, beside its range; a control
// without words here is named by its English caption.
struct OptionWords {
    std::string_view key;
    std::string_view words;
};
constexpr OptionWords OptionHelpWords[] = {
    {"left", "the left mirror's radius slider, its position"},
    {"right", "the right mirror's radius slider, its position"},
    {"shift", "the right mirror's shift in pixels"},
    {"leftFlat", "left mirror flat (R = infinity)"},
    {"rightFlat", "right mirror flat (R = infinity)"},
    {"field", "compute the field after drawing the scene"},
    {"phase", "write the field's frame at this phase in degrees (0 is the still field)"},
    {"beam", "draw the fundamental mode's beam envelope over the picture, in blue"},
    {"ray", "trace a ray from this height in pixels above the axis on the left mirror and draw it over the picture in "
            "orange"},
    {"tem", "the spot's mode TEM M,N"},
    {"light", "draw the light the mirrors hold in place of the field: the lowest-loss mode of the strip mirrors by "
              "Huygens' integral (Fox and Li), as a grey picture between the mirrors"},
    {"trips", "the flash of light after this many round trips instead, on the scale of round trip 0"},
};

// The numbers a control offers at a picture height, as the help and the
// errors name them.
std::string OffersText(const Control& control, const std::int32_t height)
{
    if (!control.belowHalfHeight)
        return ChoicesText(control);
    const SliderRange range = RangeAt(control, height);
    return std::to_string(range.min) + " to " + std::to_string(range.max) + " at picture height "
         + std::to_string(height);
}

// What a control's option needs, as the command line names it.
std::string NeededOption(const Control& control)
{
    const Control* needed = NeededControl(control);
    return std::string(needed != nullptr ? needed->option : control.needs);
}

std::string OptionHelp(const Control& control)
{
    std::string help = std::string(Word("en", control.caption));
    for (const OptionWords& words : OptionHelpWords) {
        if (words.key == control.key)
            help = words.words;
    }
    if (KindOf(control) == ControlKind::Pair)
        help += ", M and N from " + ChoicesText(control) + " (default " + std::to_string(control.range.start) + ","
              + std::to_string(control.range.start) + ")";
    else if (KindOf(control) == ControlKind::Number && control.belowHalfHeight)
        help += ", " + std::to_string(control.range.min) + " to below half the picture's height";
    else if (KindOf(control) == ControlKind::Number)
        help += ", " + ChoicesText(control)
              + (InEveryLink(control) ? " (default " + std::to_string(control.range.start) + ")" : "");
    if (!control.needs.empty())
        help += " (needs " + NeededOption(control) + ")";
    return help;
}

// A control's option as given: its words, read once the picture's size is known.
struct GivenControl {
    const Control* control = nullptr;
    CLI::Option* option = nullptr;
    std::vector<std::string> texts;
    std::int64_t count = 0;
};

// Takes a control's option into the setup by the core's one rule for
// numbers and pairs, as the link's reader takes its part; "" or the error.
std::string TakeControl(const GivenControl& given, const std::int32_t height, Setup& setup)
{
    const Control& control = *given.control;
    const std::string option(control.option);
    if (given.option->count() > 1)
        return option + " is given more than once: give it once";
    if (given.option->count() == 0)
        return {};
    switch (KindOf(control)) {
    case ControlKind::Switch:
        SetValue(setup, control, {1});
        return {};
    case ControlKind::Number: {
        const std::string& text = given.texts.front();
        const std::optional<std::int32_t> n = WholeNumber(text);
        if (!n || !Offers(control, *n, height))
            return option + ": '" + text + "' is not a whole number from " + OffersText(control, height);
        SetValue(setup, control, {*n});
        return {};
    }
    case ControlKind::Pair: {
        const std::string& text = given.texts.front();
        const std::optional<TemIndices> pair = ParsePair(control, text);
        if (!pair)
            return option + " must be M,N with M and N from " + ChoicesText(control) + ", as in 1,0, not '" + text
                 + "'";
        SetValue(setup, control, {pair->m, pair->n});
        return {};
    }
    }
    return {};
}

int Run(int argc, char** argv)
{
    RenderOptions options;
    std::string size = std::to_string(DesignedPictureWidth) + "x" + std::to_string(DesignedPictureHeight);
    std::string formatName;
    std::string period;
    std::int32_t frames = 0;
    std::string spot;
    std::int32_t lightProfile = 0;

    CLI::App app("Draws the resonator scene, optionally with its wave field, into a BMP or PNG file; the field in "
                 "motion into an animated GIF; the stability diagram into an SVG file.",
                 "feldvista-render");
    // Every control of the table that the renderer has an option for, read
    // as text; a switch refuses a value ("--beam=false").
    std::vector<GivenControl> controls(Controls.size());
    for (std::size_t n = 0; n < Controls.size(); ++n) {
        GivenControl& given = controls[n];
        given.control = &Controls[n];
        if (given.control->option.empty())
            continue;
        const std::string name(given.control->option);
        if (KindOf(*given.control) == ControlKind::Switch)
            given.option = app.add_flag(name, given.count, OptionHelp(*given.control))->disable_flag_override();
        else
            given.option = app.add_option(name, given.texts, OptionHelp(*given.control))
                               ->expected(1)
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                               ->allow_extra_args(false)
                               ->type_name(KindOf(*given.control) == ControlKind::Pair ? "M,N" : "INT");
    }
    CLI::Option* const framesOption
        = app.add_option("--frames", frames,
                         "write the field in motion: N frames at phases 0, 360/N, ..., N dividing 360, 2 to "
                             + std::to_string(PhaseCount) + ", into an animated GIF or, with -o NAME-" + FramePattern
                             + ".png, one PNG per frame (needs --field)")
              ->transform(WholeNumberIn(2, PhaseCount));
    app.add_option("--period", period,
                   "seconds one period of the animation takes, greater than 0 (default " + DefaultPeriod() + ")");
    app.add_flag("--diagram", options.diagram, "write the g1-g2 stability diagram as SVG (-o FILE.svg) instead");
    app.add_flag("--ray-chart", options.rayChart,
                 "write the ray's height on the left mirror after each round trip, traced and paraxial, as SVG "
                 "(-o FILE.svg; needs --ray)");
    CLI::Option* const spotOption
        = app.add_option("--spot", spot,
                         "write the light's spot on the left or right mirror, seen face-on, as a "
                         "HEIGHTxHEIGHT picture (BMP or PNG)")
              ->check(CLI::IsMember({"left", "right"}));
    app.add_flag("--spectrum", options.spectrum,
                 "write the mode spectrum, TEM families m + n = 0 to 4 over two free spectral ranges, as SVG "
                 "(-o FILE.svg)");
    app.add_flag("--light-chart", options.lightChart,
                 "write the power of a flash of light left after each of 0 to " + std::to_string(MaxRoundTrips)
                     + " round trips, with the lowest-loss mode's decay, as SVG (-o FILE.svg)");
    CLI::Option* const lightProfileOption
        = app.add_option("--light-profile", lightProfile,
                         "write the flash's profile on the left mirror after this many round trips, "
                             + ChoicesText(TripsControl)
                             + ", beside the lowest-loss mode's and the Gaussian mode's, as SVG (-o FILE.svg)")
              ->transform(WholeNumberIn(TripsControl.range.min, TripsControl.range.max));
    app.add_option("--size", size,
                   "picture size WIDTHxHEIGHT: height " + std::to_string(MinPictureHeight) + " to "
                       + std::to_string(MaxPictureHeight) + " and even, width from height + "
                       + std::to_string(NarrowestPictureWidth(0)) + " to " + std::to_string(MaxPictureWidth))
        ->capture_default_str();
    CLI::Option* const progress
        = app.add_flag("--progress", options.progress,
                       "print each progress value of the field computation, or with --frames each frame's count");
    app.add_flag("--info", options.info,
                 "print the mirrors' radii, positions, the stability g1*g2 and the fundamental mode");
    app.add_option("-o,--output", options.output,
                   "file to write, .bmp, .png, .gif (with --frames) or .svg (with --diagram, --spectrum, "
                   "--ray-chart, --light-chart or --light-profile); - writes to standard output")
        ->check(NonEmptyFileName());
    app.add_option("--format", formatName, "bmp, png or gif, whatever the file's name")
        ->check(CLI::IsMember({"bmp", "png", "gif"}, CLI::ignore_case));
    const std::vector<std::string> languages(LanguageCodes().begin(), LanguageCodes().end());
    app.add_option("--lang", options.language,
                   "language of the words in the output (the diagram's, the spectrum's, the charts'): "
                       + Listed(languages) + "; --info is English in every language")
        ->check(CLI::IsMember(languages))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        const int status = app.exit(e);
        return StandardOutputWritten() ? status : WriteError;
    } catch (const CLI::ParseError& e) {
        Complain(std::string(e.what()) + " (see --help)");
        return UsageError;
    }
    if (framesOption->count() > 0)
        options.frames = frames;
    if (lightProfileOption->count() > 0)
        options.lightProfile = lightProfile;
    if (spotOption->count() > 0)
        options.spot = spot == "left" ? MirrorSide::Left : MirrorSide::Right;
    std::string error = ParseSize(size, options.inputs);
    for (std::size_t n = 0; n < controls.size() && error.empty(); ++n) {
        if (controls[n].option != nullptr)
            error = TakeControl(controls[n], options.inputs.PictureHeight, options.setup);
    }
    // What a control needs: another control on, or an option of the renderer's
    // own. An output written alone names what it takes no part of itself.
    for (const GivenControl& given : controls) {
        if (!error.empty() || WritesAlone(options) || given.option == nullptr || given.option->count() == 0
            || given.control->needs.empty())
            continue;
        const Control* needed = NeededControl(*given.control);
        const bool met = needed != nullptr ? IsSet(options.setup, *needed)
                                           : app.count(NeededOption(*given.control)) > 0;
        if (!met)
            error = std::string(given.control->option) + " needs " + NeededOption(*given.control);
    }
    if (error.empty() && progress->count() > 0 && !options.setup.field)
        error = "--progress needs --field";
    options.inputs = InputsOf(options.setup, options.inputs.PictureWidth, options.inputs.PictureHeight);
    if (error.empty())
        error = CheckOptions(options, formatName, period);
    if (!error.empty()) {
        Complain(error);
        return UsageError;
    }
    return Render(options);
}

} // namespace

int main(int argc, char** argv)
{
    // A reader that goes away (a pager quit early, `| head`) makes the write
    // fail with EPIPE, which is reported, instead of killing the program; so
    // does a file size limit (EFBIG). Ctrl-C and termination signals remove an
    // unfinished file before the program ends.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Installed before Run, so that the handling is in place before the first file is opened.
    RemoveUnfinishedSaveOnInterrupt();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it needs the earlier handler to get its plain
        // message.
        Complain("out of memory");
        return WriteError;
    } catch (const std::exception& e) {
        Complain(e.what());
        return WriteError;
    }
}
