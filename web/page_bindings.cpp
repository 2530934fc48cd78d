// The page's one boundary to the core: the class Core (emscripten's embind),
// one per window, the page's and the worker's alike. The setup goes in as
// the page's setup object, read by the table of controls; pictures come out
// as typed views of the core's memory, valid until the next call on the
// core; SVG and words come out as strings, readouts as objects whose fields
// embind names (web/page/coretypes.js lists them for the page).
#include "model/controls.h"
#include "model/mode.h"
#include "model/readouts.h"
#include "model/settings.h"
#include "model/stability.h"
#include "picture/enlarge.h"
#include "picture/scene.h"
#include "web/describe.h"
#include "web/page_catalogue.h"
#include "web/page_light.h"
#include "web/page_light_picture.h"
#include "web/page_link.h"
#include "web/page_setup.h"
#include "web/page_window.h"
#include "web/readout_text.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <exception>
#include <limits>
#include <string>
#include <vector>

using emscripten::typed_memory_view;
using emscripten::val;

namespace {

template <typename T> val View(const std::vector<T>& values)
{
    return val(typed_memory_view(values.size(), values.data()));
}

// The whole picture as shown, width * height RGBA pixels, top row first.
val PictureShown(PageWindow& window)
{
    UpdateRgba(window);
    return View(window.rgba);
}

// The window's own picture, without what is drawn over it: what a field
// run leaves, for another window to load.
val BasePicture(PageWindow& window)
{
    const Picture& picture = window.picture;
    window.baseRgba.resize(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
    ToRgba(picture.Pixels().data(), picture.Width() * picture.Height(), window.baseRgba.data());
    return View(window.baseRgba);
}

// Takes width * height RGBA pixels that BasePicture of another window gave.
void LoadPicture(PageWindow& window, const val& rgba)
{
    const std::vector<std::uint8_t> bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(rgba);
    const Picture& picture = window.picture;
    if (bytes.size() != static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4)
        val::global("RangeError").new_(std::string("a picture of another size")).throw_();
    LoadRgba(window, bytes.data());
}

// The scene, and the light the setup names over it where it names one.
void Redraw(PageWindow& window)
{
    RedrawScene(window.model, window.picture);
    if (window.setup.light)
        DrawWindowLight(window, window.setup.trips);
}

// Runs the field; onStep(progress, rows, rgba) hears of each step as soon
// as it is complete: its progress value (-1 for the crosses at the end), the
// numbers of the rows it wrote (Int32Array) and their RGBA pixels, one row
// after another (Uint8Array), both views valid only during the call.
void RunFieldFor(PageWindow& window, const val& onStep)
{
    RunField(window, [&](const std::int32_t index) {
        const FieldRun& run = window.run;
        const FieldStep& step = run.steps.at(static_cast<std::size_t>(index));
        const auto first = static_cast<std::size_t>(step.firstRow);
        const auto count = static_cast<std::size_t>(step.rowCount);
        const std::size_t rowBytes = static_cast<std::size_t>(window.picture.Width()) * 4;
        onStep(step.progress, val(typed_memory_view(count, run.rows.data() + first)),
               val(typed_memory_view(count * rowBytes, run.rgba.data() + first * rowBytes)));
    });
}

// The picture as the BMP file the desktop program saves.
val Bmp(PageWindow& window)
{
    UpdateBmp(window);
    return View(window.bmp);
}

// Works out what the frames of the field shown need, ahead of the first
// frame; false where the setup gives no field.
bool PrepareFramesNow(PageWindow& window)
{
    try {
        PrepareFrames(window.teaching, window.model, window.controls);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The sums behind the frames, for the worker to hand to the page: { rows
// (Int32Array: begin, end, offset each), sine, cosine (Float64Array) }, or
// null where the setup gives no field.
val Sums(PageWindow& window)
{
    if (!PrepareFramesNow(window))
        return val::null();
    TabulateSumRows(window.teaching);
    val sums = val::object();
    sums.set("rows", View(window.teaching.rowTable));
    sums.set("sine", View(window.teaching.sums.sine));
    sums.set("cosine", View(window.teaching.sums.cosine));
    return sums;
}

// The worker's sums, as Sums gave them, for the setup set now.
void LoadSumsFrom(PageWindow& window, const val& sums)
{
    const std::vector<std::int32_t> rows = emscripten::convertJSArrayToNumberVector<std::int32_t>(sums["rows"]);
    const std::vector<double> sine = emscripten::convertJSArrayToNumberVector<double>(sums["sine"]);
    const std::vector<double> cosine = emscripten::convertJSArrayToNumberVector<double>(sums["cosine"]);
    if (rows.size() % 3 != 0 || sine.size() != cosine.size())
        val::global("RangeError").new_(std::string("sums that do not fit together")).throw_();
    LoadSums(window.teaching, window.controls, window.picture.Width(), window.picture.Height(), rows.data(),
             static_cast<std::int32_t>(rows.size() / 3), sine.data(), cosine.data(),
             static_cast<std::int32_t>(sine.size()));
}

// Draws the frame at `degrees` (0..359) of the field the picture shows;
// false where the phase or the setup gives no frame.
bool Frame(PageWindow& window, const std::int32_t degrees)
{
    try {
        DrawFrame(window.teaching, window.model, window.controls, degrees, window.picture);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The picture as shown, enlarged `factor` times (1, 2 or 4) with each pixel
// a square, as RGBA rows; null for another factor.
val EnlargedPicture(PageWindow& window, const std::int32_t factor)
{
    if (!IsEnlargeFactor(factor))
        return val::null();
    const Picture enlarged = Enlarged(ShownPicture(window.teaching, window.setup, window.model, window.picture),
                                      factor);
    std::vector<std::uint8_t>& rgba = window.teaching.enlarged;
    rgba.resize(static_cast<std::size_t>(enlarged.Width()) * static_cast<std::size_t>(enlarged.Height()) * 4);
    ToRgba(enlarged.Pixels().data(), enlarged.Width() * enlarged.Height(), rgba.data());
    return View(rgba);
}

// The spot on the "left" or "right" mirror for the setup's mode, H x H RGBA
// pixels; null where the setting has no mode.
val Spot(PageWindow& window, const std::string& side)
{
    if (side != "left" && side != "right")
        val::global("RangeError").new_("no mirror " + side).throw_();
    window.teaching.spot = SpotRgba(window.controls, side == "left" ? MirrorSide::Left : MirrorSide::Right,
                                    window.setup.tem);
    return window.teaching.spot.empty() ? val::null() : View(window.teaching.spot);
}

std::int32_t Width(const PageWindow& window)
{
    return window.picture.Width();
}

std::int32_t Height(const PageWindow& window)
{
    return window.picture.Height();
}

// Every row of the page's readout tables for the setup, in `language`,
// each table's rows in their order: [ReadoutCell].
val ReadoutsNow(PageWindow& window, const std::string& language)
{
    val cells = val::array();
    for (const ReadoutCell& cell : ReadoutCells(ReadoutBasisOf(window.controls), language))
        cells.call<void>("push", cell);
    return cells;
}

// The number one readout shows for the setup (NaN where it shows none), as
// its row of the readout tables has it: the sliders' value words need two,
// in the step's own frame, before the tables follow.
double ReadoutNumberNow(const PageWindow& window, const std::string& key)
{
    return ReadoutNamed(key)
        .value(ReadoutBasisOf(window.controls))
        .number.value_or(std::numeric_limits<double>::quiet_NaN());
}

// The diagram and its point in words, in `language`.
DiagramReadout Diagram(const PageWindow& window, const std::string& language)
{
    return DiagramOf(window.controls, language);
}

// The diagram's parts that move with the mirrors, and the key of the rest.
DiagramPointReadout DiagramPoint(const PageWindow& window, const std::string& language)
{
    return DiagramPointOf(window.controls, language);
}

SliderPair Pick(const PageWindow& window, const double x, const double y)
{
    return PickInDiagram(window.controls, x, y);
}

// The picture in words as the setup shows it, in `language`: the mirrors
// and what is drawn, then the frame or the motion of a field, a beam that
// has no mode to show, and the ray.
std::string Describe(PageWindow& window, const std::string& language)
{
    const Stability stability = StabilityOf(window.model);
    const bool mode = FundamentalMode(stability).has_value();
    const Setup& setup = window.setup;
    std::string text = DescribePicture(stability, window.controls, {setup.field, setup.beam && mode}, language);
    text += DescribeTeaching(setup, window.model, language);
    if (setup.light)
        text += " " + WindowLightPictureWords(window, setup.trips, language);
    if (setup.ray)
        text += " " + RayWords(window.controls, *setup.ray, setup.bounces.value_or(DefaultRayBounces), language);
    return text;
}

// What the light the mirrors hold loses, what is left of a flash and how
// wide the mode is, in `language`.
std::string LightWordsNow(PageWindow& window, const std::string& language)
{
    return WindowLightWords(window, language);
}

// The light's charts, the profile after the setup's round trips (the last
// for the mode).
LightCharts LightChartsNow(PageWindow& window, const std::string& language)
{
    return WindowLightCharts(window, window.setup.trips, language);
}

// The ray's chart, the spots' and the spectrum's words for the setup.
LightReadout Light(const PageWindow& window, const std::string& language)
{
    return LightOf(window.controls, window.setup.ray.value_or(0), window.setup.bounces.value_or(DefaultRayBounces),
                   window.setup.tem, language);
}

// The catalogue of `language` as the page shows it (PageCatalogue), key to
// text; null for a language without one.
val Catalogue(const PageWindow&, const std::string& language)
{
    if (!HasCatalogue(language))
        return val::null();
    val catalogue = val::object();
    for (const PageWord& word : PageCatalogue(language))
        catalogue.set(std::string(word.key), word.text);
    return catalogue;
}

// The languages with a catalogue, German first: [{ code, name }], each name
// in the language's own words.
val Languages(const PageWindow&)
{
    val languages = val::array();
    for (const std::string_view code : LanguageCodes()) {
        val language = val::object();
        language.set("code", std::string(code));
        language.set("name", std::string(Word(code, "language.name")));
        languages.call<void>("push", language);
    }
    return languages;
}

std::string NumberIn(const PageWindow&, const double value, const std::int32_t decimals, const std::string& language)
{
    return FormatNumber(value, decimals, language);
}

// The key of the form a count takes ("ray.bounces_value_one" for 1), by the
// language's plural rule.
std::string PluralKeyOf(const PageWindow&, const std::string& key, const double count, const std::int32_t decimals,
                        const std::string& language)
{
    return std::string(PluralFormKey(language, PluralKey::Named(key), count, decimals).Name());
}

std::int32_t WavePeriod(const PageWindow&)
{
    return WavePeriodMilliseconds;
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_page)
{
    using emscripten::value_object;
    value_object<ReadoutCell>("ReadoutCell")
        .field("key", &ReadoutCell::key)
        .field("table", &ReadoutCell::table)
        .field("caption", &ReadoutCell::caption)
        .field("text", &ReadoutCell::text)
        .field("name", &ReadoutCell::name)
        .field("number", &ReadoutCell::number);
    value_object<DiagramReadout>("DiagramReadout")
        .field("svg", &DiagramReadout::svg)
        .field("x", &DiagramReadout::x)
        .field("y", &DiagramReadout::y)
        .field("words", &DiagramReadout::words);
    value_object<DiagramPointReadout>("DiagramPointReadout")
        .field("backdrop", &DiagramPointReadout::backdrop)
        .field("x", &DiagramPointReadout::x)
        .field("y", &DiagramPointReadout::y)
        .field("words", &DiagramPointReadout::words)
        .field("description", &DiagramPointReadout::description)
        .field("point", &DiagramPointReadout::point);
    value_object<SliderPair>("SliderPair")
        .field("left", &SliderPair::left)
        .field("right", &SliderPair::right)
        .field("leftFlat", &SliderPair::leftFlat)
        .field("rightFlat", &SliderPair::rightFlat);
    value_object<LightCharts>("LightCharts")
        .field("chartSvg", &LightCharts::chartSvg)
        .field("chartWords", &LightCharts::chartWords)
        .field("profileSvg", &LightCharts::profileSvg)
        .field("profileWords", &LightCharts::profileWords);
    value_object<LightReadout>("LightReadout")
        .field("chartSvg", &LightReadout::chartSvg)
        .field("chartWords", &LightReadout::chartWords)
        .field("spots", &LightReadout::spots)
        .field("leftSpotWords", &LightReadout::leftSpotWords)
        .field("rightSpotWords", &LightReadout::rightSpotWords)
        .field("spectrumSvg", &LightReadout::spectrumSvg)
        .field("spectrumWords", &LightReadout::spectrumWords);

    emscripten::class_<PageWindow>("Core")
        .constructor<>()
        // The setup: the page's setup object, every control of the table by
        // its key (phase and ray null where none); a control missing, of the
        // wrong kind or out of its range is a TypeError or RangeError naming it.
        .function("setSetup", &SetSetup)
        .function("setup", &SetupHeld)
        .function("controls", &ControlsTable)
        // The link: the setup it names, what its reader passed over, and
        // the link of a setup.
        .function("readLink", &ReadLinkOf)
        .function("linkNotes", &LinkNotesOf)
        .function("writeLink", &WriteLinkOf)
        .function("width", &Width)
        .function("height", &Height)
        .function("redraw", &Redraw)
        .function("picture", &PictureShown)
        .function("basePicture", &BasePicture)
        .function("loadPicture", &LoadPicture)
        .function("runField", &RunFieldFor)
        .function("bmp", &Bmp)
        .function("prepareFrames", &PrepareFramesNow)
        .function("sums", &Sums)
        .function("loadSums", &LoadSumsFrom)
        .function("frame", &Frame)
        .function("enlarged", &EnlargedPicture)
        .function("spot", &Spot)
        .function("readouts", &ReadoutsNow)
        .function("readoutNumber", &ReadoutNumberNow)
        .function("diagram", &Diagram)
        .function("diagramPoint", &DiagramPoint)
        .function("pick", &Pick)
        .function("describe", &Describe)
        .function("light", &Light)
        .function("lightWords", &LightWordsNow)
        .function("lightCharts", &LightChartsNow)
        .function("catalogue", &Catalogue)
        .function("languages", &Languages)
        .function("formatNumber", &NumberIn)
        .function("pluralKey", &PluralKeyOf)
        .function("wavePeriodMilliseconds", &WavePeriod);
}
