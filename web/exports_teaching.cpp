// The functions of the page's teaching view that move pixels and sums:
// frames, the beam and the sums behind the frames. Same rules as the
// window's functions: pointers stay valid until the next call on that window.
#include "picture/enlarge.h"
#include "web/page_light.h"
#include "web/page_window.h"

#include <cstddef>
#include <exception>
#include <vector>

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

// The picture as shown, enlarged `factor` times (1, 2 or 4) with each pixel
// a square, as RGBA rows; null for another factor.
const std::uint8_t* fv_enlarged_rgba(PageWindow* window, const std::int32_t factor)
{
    if (!IsEnlargeFactor(factor))
        return nullptr;
    const Picture enlarged = Enlarged(ShownPicture(window->teaching, window->model, window->picture), factor);
    std::vector<std::uint8_t>& rgba = window->teaching.enlarged;
    rgba.resize(static_cast<std::size_t>(enlarged.Width()) * static_cast<std::size_t>(enlarged.Height()) * 4);
    ToRgba(enlarged.Pixels().data(), enlarged.Width() * enlarged.Height(), rgba.data());
    return rgba.data();
}

// The spot on the left (0) or right (1) mirror for TEM m,n as H x H RGBA
// pixels; null where the setting has no mode or the mode is not one shown.
const std::uint8_t* fv_spot_rgba(PageWindow* window, const std::int32_t side, const std::int32_t m,
                                 const std::int32_t n)
{
    if (m < 0 || m > MaxTemIndex || n < 0 || n > MaxTemIndex)
        return nullptr;
    window->teaching.spot = SpotRgba(window->controls, side == 0 ? MirrorSide::Left : MirrorSide::Right, {m, n});
    return window->teaching.spot.empty() ? nullptr : window->teaching.spot.data();
}

} // extern "C"
