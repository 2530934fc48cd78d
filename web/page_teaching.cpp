/*
 * Adds the teaching view to the window's base picture: the overlay, the field's frames, the
 * stability diagram and the sentences about them. Frames rest on field sums cached in PageTeaching
 * under the controls they belong to; PrepareFrames computes them here, or LoadSums takes them over
 * from elsewhere, after which DrawFrame needs no new sums until the controls differ. The overlay
 * goes onto a copy, while DrawFrame writes into the base itself. The diagram functions keep no
 * state.
 */
#include "web/page_teaching.h"

#include "model/mode.h"
#include "model/ray.h"
#include "model/reachable.h"
#include "model/settings.h"
#include "model/stability.h"
#include "picture/drawn_over.h"
#include "picture/stability_diagram.h"
#include "web/diagram_point.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <utility>

// The reference is either to `base` or to teaching.shown, which the next call with an overlay
// overwrites.
const Picture& ShownPicture(PageTeaching& teaching, const Setup& setup, ResonatorModel& model, const Picture& base)
{
    if (!DrawsOver(setup))
        return base;
    // Copied anew each time, so an earlier overlay never remains under the new one. Assigning to
    // an existing picture lets it reuse its memory.
    if (teaching.shown)
        *teaching.shown = base;
    else
        teaching.shown.emplace(base);
    DrawOver(setup, model, *teaching.shown);
    return *teaching.shown;
}

void PrepareFrames(PageTeaching& teaching, ResonatorModel& model, const ResonatorInputs& controls)
{
    if (teaching.sumsFor && *teaching.sumsFor == controls)
        return;
    // Cleared before the work, so that sums left half done by an exception are not taken for those
    // of any controls.
    teaching.sumsFor.reset();
    ComputeFieldSums(model, teaching.sums);
    teaching.sumsFor = controls;
}

// The caller must supply three integers per row in `rows` and `count` values in each of `sine` and
// `cosine`; nothing here checks the lengths. All of it is copied, so the buffers may go
// afterwards.
void LoadSums(PageTeaching& teaching, const ResonatorInputs& controls, const std::int32_t width,
              const std::int32_t height, const std::int32_t* rows, const std::int32_t rowCount, const double* sine,
              const double* cosine, const std::int32_t count)
{
    FieldSums& sums = teaching.sums;
    sums.width = width;
    sums.height = height;
    sums.rows.resize(static_cast<std::size_t>(rowCount));
    for (FieldSums::Row& row : sums.rows) {
        // The triple 3, 9, 120 becomes begin 3, end 9 and offset 120, the same order
        // TabulateSumRows writes.
        row = FieldSums::Row{rows[0], rows[1], static_cast<std::size_t>(rows[2])};
        rows += 3;
    }
    sums.sine.assign(sine, sine + count);
    sums.cosine.assign(cosine, cosine + count);
    // Marks the sums as at hand, so PrepareFrames returns at once for these controls.
    teaching.sumsFor = controls;
}

void TabulateSumRows(PageTeaching& teaching)
{
    teaching.rowTable.clear();
    for (const FieldSums::Row& row : teaching.sums.rows) {
        teaching.rowTable.push_back(row.begin);
        teaching.rowTable.push_back(row.end);
        teaching.rowTable.push_back(static_cast<std::int32_t>(row.offset));
    }
}

void DrawFrame(PageTeaching& teaching, ResonatorModel& model, const ResonatorInputs& controls,
               const std::int32_t degrees, Picture& base)
{
    PrepareFrames(teaching, model, controls);
    DrawFieldFrame(model, teaching.sums, degrees, base);
}

DiagramReadout DiagramOf(const ResonatorInputs& controls, const std::string_view language)
{
    const DiagramFrame frame = StabilityDiagramFrame();
    const GPoint point = GPointOf(controls);
    return DiagramReadout{StabilityDiagramSvg(controls, language), frame.XOf(point.g1), frame.YOf(point.g2),
                          DiagramPointText(controls, language)};
}

// Gives the same point and words as DiagramOf, but with the backdrop's key in place of the whole
// SVG.
DiagramPointReadout DiagramPointOf(const ResonatorInputs& controls, const std::string_view language)
{
    const DiagramFrame frame = StabilityDiagramFrame();
    const GPoint point = GPointOf(controls);
    DiagramPointParts parts = StabilityDiagramPoint(controls, language);
    return DiagramPointReadout{StabilityDiagramBackdropKey(controls, language),
                               frame.XOf(point.g1),
                               frame.YOf(point.g2),
                               DiagramPointText(controls, language),
                               std::move(parts.description),
                               std::move(parts.point)};
}

SliderPair PickInDiagram(const ResonatorInputs& controls, const double x, const double y)
{
    // PointAt takes the pick from the diagram's units back to g values, the reverse of XOf and YOf
    // above.
    const ResonatorInputs nearest = NearestSliders(controls, StabilityDiagramFrame().PointAt(x, y));
    return SliderPair{nearest.LeftSliderPosition, nearest.RightSliderPosition, nearest.LeftFlat, nearest.RightFlat};
}

std::string DescribeTeaching(const Setup& setup, ResonatorModel& model, const std::string_view language)
{
    const bool moving = setup.field && setup.wave;
    // -1 stands for no frame, because a phase of 0 is a frame with a sentence of its own. With the
    // wave on as well, the motion's sentence is used and the phase is left out.
    const std::int32_t degrees = setup.field && setup.phase ? *setup.phase : -1;
    std::string text;
    // The sentence names the period in words.
    static_assert(WavePeriodMilliseconds == 2000);
    if (moving)
        text += " " + std::string(Word(language, "describe.moving"));
    else if (degrees >= 0)
        text += " " + CountedWords(language, "describe.phase", {"degrees", static_cast<double>(degrees)});
    if (setup.beam && !FundamentalMode(StabilityOf(model)))
        text += " " + std::string(Word(language, "describe.no_beam"));
    return text;
}
