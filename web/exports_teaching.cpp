// The functions of the page's teaching view: frames, the beam, the mode's
// numbers and the stability diagram. Same rules as the window's functions:
// pointers stay valid until the next call on that window.
#include "web/page_window.h"

#include <cstddef>
#include <exception>

extern "C" {

// Shows the beam over the picture (1) or not (0); the base picture stays.
void fv_set_beam(PageWindow* window, const std::int32_t on)
{
    window->teaching.beam = on != 0;
}

// Works out what the frames of the field shown need, ahead of the first
// frame; returns 0, or 1 where the settings give no field.
std::int32_t fv_prepare_frames(PageWindow* window)
{
    try {
        PrepareFrames(window->teaching, window->model, window->controls);
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// The worker's side: the sums for its controls, worked out after its run,
// then read out: rows (begin, end, offset each), sines and cosines.
std::int32_t fv_compute_sums(PageWindow* window)
{
    if (fv_prepare_frames(window) != 0)
        return 1;
    TabulateSumRows(window->teaching);
    return 0;
}

const std::int32_t* fv_sums_rows(const PageWindow* window)
{
    return window->teaching.rowTable.data();
}

std::int32_t fv_sums_row_count(const PageWindow* window)
{
    return static_cast<std::int32_t>(window->teaching.sums.rows.size());
}

const double* fv_sums_sine(const PageWindow* window)
{
    return window->teaching.sums.sine.data();
}

const double* fv_sums_cosine(const PageWindow* window)
{
    return window->teaching.sums.cosine.data();
}

std::int32_t fv_sums_count(const PageWindow* window)
{
    return static_cast<std::int32_t>(window->teaching.sums.sine.size());
}

// The page's side: the worker's sums, for the controls set now.
void fv_load_sums(PageWindow* window, const std::int32_t* rows, const std::int32_t rowCount, const double* sine,
                  const double* cosine, const std::int32_t count)
{
    LoadSums(window->teaching, window->controls, window->picture.Width(), window->picture.Height(), rows, rowCount,
             sine, cosine, count);
}

// Draws the frame at `degrees` (0..359) of the field the picture shows.
// Returns 0, or 1 where the phase or the settings give no frame.
std::int32_t fv_frame(PageWindow* window, const std::int32_t degrees)
{
    try {
        DrawFrame(window->teaching, window->model, window->controls, degrees, window->picture);
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

const ModeReadout* fv_mode(PageWindow* window)
{
    UpdateMode(window->teaching, window->model);
    return &window->teaching.mode;
}

// Where the page finds fv_mode's numbers: the byte offset of field number
// `field`, in this order: waistRadius, waistPosition, rayleighLength,
// leftBeamRadius, rightBeamRadius, gouyPhase, modeSpacing, wavelength
// (doubles), exists (32-bit integer); -1 past the last.
std::int32_t fv_mode_offset(const std::int32_t field)
{
    constexpr std::size_t offsets[] = {
        offsetof(ModeReadout, waistRadius),     offsetof(ModeReadout, waistPosition),
        offsetof(ModeReadout, rayleighLength),  offsetof(ModeReadout, leftBeamRadius),
        offsetof(ModeReadout, rightBeamRadius), offsetof(ModeReadout, gouyPhase),
        offsetof(ModeReadout, modeSpacing),     offsetof(ModeReadout, wavelength),
        offsetof(ModeReadout, exists),
    };
    constexpr auto count = static_cast<std::int32_t>(sizeof offsets / sizeof offsets[0]);
    return field >= 0 && field < count ? static_cast<std::int32_t>(offsets[static_cast<std::size_t>(field)]) : -1;
}

// The diagram for the current controls as SVG text (UTF-8, fv_diagram_size
// bytes); fv_diagram_point then holds the current point's x and y in its units.
const char* fv_diagram(PageWindow* window)
{
    UpdateDiagram(window->teaching, window->controls, window->language);
    return window->teaching.diagram.data();
}

std::int32_t fv_diagram_size(const PageWindow* window)
{
    return static_cast<std::int32_t>(window->teaching.diagram.size());
}

const double* fv_diagram_point(const PageWindow* window)
{
    return window->teaching.point;
}

// The radius slider positions (left, right) whose point lies nearest to
// (x, y) in the diagram's units, at the current shift and flat mirrors.
const std::int32_t* fv_diagram_pick(PageWindow* window, const double x, const double y)
{
    PickInDiagram(window->teaching, window->controls, x, y);
    return window->teaching.picked;
}

// What the picture in words (fv_describe) adds for the teaching view: the
// frame's phase (-1: the field as computed), the motion, a beam asked for
// where there is no mode.
const char* fv_describe_teaching(PageWindow* window, const std::int32_t degrees, const std::int32_t moving)
{
    window->teaching.description = DescribeTeaching(window->teaching, window->model, degrees, moving != 0,
                                                    window->language);
    return window->teaching.description.c_str();
}

} // extern "C"
