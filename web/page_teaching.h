// What the page shows around the window for teaching: the field's frames at
// a phase, the beam and the traced ray over the picture, the mode's numbers
// and the stability diagram. The window's own picture stays the base; the
// page is shown that base with the beam and the ray over it, composed
// afresh, so either comes and goes without a new field run.
#pragma once

#include "model/field_motion.h"
#include "model/ray.h"
#include "model/resonator.h"
#include "model/setup.h"
#include "picture/picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The diagram as the page shows it: its SVG text, the current point in the
// diagram's own units, and the point in words.
struct DiagramReadout {
    std::string svg;
    double x = 0.0;
    double y = 0.0;
    std::string words;
};

// What a page that shows the diagram already replaces while the backdrop
// stays (the same key): the description, the point's group and the readout's
// point; a new backdrop key asks for the whole diagram.
struct DiagramPointReadout {
    std::string backdrop;
    double x = 0.0;
    double y = 0.0;
    std::string words;
    std::string description;
    std::string point;
};

// The mirrors' setting as a pick in the diagram finds it: the radius slider
// positions, and which mirrors are flat (a flat one's slider stays put).
struct SliderPair {
    std::int32_t left = 0;
    std::int32_t right = 0;
    bool leftFlat = false;
    bool rightFlat = false;
};

struct PageTeaching {
    // The sums behind the frames, for the controls they were computed for.
    FieldSums sums;
    std::optional<ResonatorInputs> sumsFor;

    // The picture as shown when the beam or the ray is on: the base with
    // them over it.
    std::optional<Picture> shown;
    // The sums' rows as the page hands them on: begin, end, offset for each.
    std::vector<std::int32_t> rowTable;
    // The shown picture enlarged for the PNG, as RGBA.
    std::vector<std::uint8_t> enlarged;
    // A mirror's spot as RGBA, as last asked for.
    std::vector<std::uint8_t> spot;
};

// The picture the page shows: the base itself, or the composed one with what
// the setup draws over it (DrawOver), as the renderer draws it.
const Picture& ShownPicture(PageTeaching& teaching, const Setup& setup, ResonatorModel& model, const Picture& base);

// Works out the sums behind the frames for these controls, unless they are
// at hand already.
void PrepareFrames(PageTeaching& teaching, ResonatorModel& model, const ResonatorInputs& controls);

// Sums worked out by another window of the same size (the worker's) for
// these controls: rows as rowTable holds them, `count` sines and cosines.
void LoadSums(PageTeaching& teaching, const ResonatorInputs& controls, std::int32_t width, std::int32_t height,
              const std::int32_t* rows, std::int32_t rowCount, const double* sine, const double* cosine,
              std::int32_t count);

// The sums' rows into teaching.rowTable.
void TabulateSumRows(PageTeaching& teaching);

// Draws the frame at `degrees` into the base picture, which shows the field
// of the current controls (or an earlier frame of it); the sums are worked
// out at the first frame after the controls changed.
void DrawFrame(PageTeaching& teaching, ResonatorModel& model, const ResonatorInputs& controls, std::int32_t degrees,
               Picture& base);

DiagramReadout DiagramOf(const ResonatorInputs& controls, std::string_view language);
DiagramPointReadout DiagramPointOf(const ResonatorInputs& controls, std::string_view language);

// The setting nearest to the diagram point (x, y) in the diagram's own
// units, flat mirrors included.
SliderPair PickInDiagram(const ResonatorInputs& controls, double x, double y);

// Sentences in `language` for the picture's text alternative, each after a
// blank: the motion or the frame's phase of the setup's field, and a beam
// that has no mode to show.
std::string DescribeTeaching(const Setup& setup, ResonatorModel& model, std::string_view language);
