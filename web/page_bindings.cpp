// The page's typed calls into the core, by name: embind checks each call's
// arguments and hands objects and strings across by their fields' names, so
// a field renamed on one side and not the other fails at the call. The
// window is the number fv_create gave; the calls that move pixels stay
// plain functions (exports.cpp) whose results the page reads as typed views.
#include "model/controls.h"
#include "model/mode.h"
#include "model/readouts.h"
#include "model/settings.h"
#include "model/stability.h"
#include "web/describe.h"
#include "web/page_json.h"
#include "web/page_window.h"
#include "web/readout_text.h"
#include "words/number_format.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <string>
#include <vector>

namespace {

PageWindow& WindowAt(const std::uintptr_t window)
{
    return *reinterpret_cast<PageWindow*>(window);
}

// What is drawn besides the scene, for the picture in words.
struct PictureShown {
    bool field = false;
    bool beam = false;
};

// The control values the model reads from now on; of the inputs only the
// controls' fields come from the page.
void SetControls(const std::uintptr_t window, const ResonatorInputs& controls)
{
    ResonatorInputs& to = WindowAt(window).controls;
    to.LeftSliderPosition = controls.LeftSliderPosition;
    to.RightSliderPosition = controls.RightSliderPosition;
    to.MirrorShift = controls.MirrorShift;
    to.LeftFlat = controls.LeftFlat;
    to.RightFlat = controls.RightFlat;
}

// Every row of the page's readout tables for the current controls, in the
// page's language.
std::vector<ReadoutCell> ReadoutsNow(const std::uintptr_t window, const std::string& language)
{
    return ReadoutCells(ReadoutBasisOf(WindowAt(window).controls), language);
}

// The diagram and its point in words, in the page's language.
DiagramReadout Diagram(const std::uintptr_t window, const std::string& language)
{
    return DiagramOf(WindowAt(window).controls, language);
}

// The diagram's parts that move with the mirrors, and the key of the rest.
DiagramPointReadout DiagramPoint(const std::uintptr_t window, const std::string& language)
{
    return DiagramPointOf(WindowAt(window).controls, language);
}

SliderPair Pick(const std::uintptr_t window, const double x, const double y)
{
    return PickInDiagram(WindowAt(window).controls, x, y);
}

// The picture in words for the current controls, in the page's language; a
// beam asked for is drawn only where there is a mode.
std::string Describe(const std::uintptr_t window, const PictureShown& shown, const std::string& language)
{
    PageWindow& w = WindowAt(window);
    const Stability s = StabilityOf(w.model);
    const bool beam = shown.beam && FundamentalMode(s).has_value();
    const std::int32_t shows = (shown.field ? PictureShows::Field : 0) | (beam ? PictureShows::Beam : 0);
    return DescribePicture(s, w.controls, shows, language);
}

// What the teaching view adds to it: the frame's phase (-1: the field as
// computed) or the motion, a beam asked for where there is no mode.
std::string DescribeFrame(const std::uintptr_t window, const std::int32_t degrees, const bool moving,
                          const std::string& language)
{
    PageWindow& w = WindowAt(window);
    return DescribeTeaching(w.teaching, w.model, degrees, moving, language);
}

std::int32_t WavePeriod()
{
    return WavePeriodMilliseconds;
}

std::string Catalogue(const std::string& language)
{
    return CatalogueJson(language);
}

std::string NumberIn(const double value, const std::int32_t decimals, const std::string& language)
{
    return FormatNumber(value, decimals, language);
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_page)
{
    using emscripten::value_object;
    // The controls' fields carry their names from the table of controls
    // (literals, so their data is terminated).
    value_object<ResonatorInputs>("Controls")
        .field(LeftRadiusControl.key.data(), &ResonatorInputs::LeftSliderPosition)
        .field(RightRadiusControl.key.data(), &ResonatorInputs::RightSliderPosition)
        .field(ShiftControl.key.data(), &ResonatorInputs::MirrorShift)
        .field(LeftFlatControl.key.data(), &ResonatorInputs::LeftFlat)
        .field(RightFlatControl.key.data(), &ResonatorInputs::RightFlat);
    value_object<ReadoutCell>("ReadoutCell")
        .field("key", &ReadoutCell::key)
        .field("table", &ReadoutCell::table)
        .field("caption", &ReadoutCell::caption)
        .field("text", &ReadoutCell::text)
        .field("name", &ReadoutCell::name)
        .field("number", &ReadoutCell::number);
    emscripten::register_vector<ReadoutCell>("ReadoutCells");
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
    value_object<PictureShown>("PictureShown").field("field", &PictureShown::field).field("beam", &PictureShown::beam);

    emscripten::function("setControls", &SetControls);
    emscripten::function("readouts", &ReadoutsNow);
    emscripten::function("diagram", &Diagram);
    emscripten::function("diagramPoint", &DiagramPoint);
    emscripten::function("pick", &Pick);
    emscripten::function("describe", &Describe);
    emscripten::function("describeFrame", &DescribeFrame);
    emscripten::function("wavePeriodMilliseconds", &WavePeriod);
    emscripten::function("controls", &ControlsJson);
    emscripten::function("catalogue", &Catalogue);
    emscripten::function("languages", &LanguagesJson);
    emscripten::function("formatNumber", &NumberIn);
}
