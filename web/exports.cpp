// The functions the page calls. Each takes the window that fv_create made; the
// pointers they hand out stay valid until the next call on that window.
#include "model/settings.h"
#include "picture/scene.h"
#include "web/describe.h"
#include "web/page_window.h"
#include "words/catalogue.h"

#include <cstddef>

extern "C" {

// The page's side (page_library.js): a step of a field run is complete.
void fv_page_step(std::int32_t step);

PageWindow* fv_create()
{
    return new PageWindow();
}

void fv_destroy(const PageWindow* window)
{
    delete window;
}

std::int32_t fv_width(const PageWindow* window)
{
    return window->picture.Width();
}

std::int32_t fv_height(const PageWindow* window)
{
    return window->picture.Height();
}

// The control values the model reads from now on.
void fv_set_controls(PageWindow* window, const std::int32_t left, const std::int32_t right, const std::int32_t shift,
                     const std::int32_t leftFlat, const std::int32_t rightFlat)
{
    window->controls.LeftSliderPosition = left;
    window->controls.RightSliderPosition = right;
    window->controls.MirrorShift = shift;
    window->controls.LeftFlat = leftFlat != 0;
    window->controls.RightFlat = rightFlat != 0;
}

void fv_redraw(PageWindow* window)
{
    RedrawScene(window->model, window->picture);
}

// The whole picture, width * height RGBA pixels, top row first.
const std::uint8_t* fv_rgba(PageWindow* window)
{
    UpdateRgba(*window);
    return window->rgba.data();
}

// Runs the field, telling the page of each step as soon as it is complete;
// returns how many steps there were.
std::int32_t fv_run_field(PageWindow* window)
{
    RunField(*window, fv_page_step);
    return static_cast<std::int32_t>(window->run.steps.size());
}

// Takes width * height RGBA pixels that fv_rgba of another window gave.
void fv_load_rgba(PageWindow* window, const std::uint8_t* rgba)
{
    LoadRgba(*window, rgba);
}

// Space for fv_load_rgba's pixels, freed with fv_free.
std::uint8_t* fv_alloc(const std::int32_t bytes)
{
    return new std::uint8_t[static_cast<std::size_t>(bytes)];
}

void fv_free(const std::uint8_t* bytes)
{
    delete[] bytes;
}

// Of a step: its progress value (-1 for the crosses at the end), how many
// rows it wrote, their numbers, and their RGBA pixels one row after another.
std::int32_t fv_step_progress(const PageWindow* window, const std::int32_t step)
{
    return window->run.steps.at(static_cast<std::size_t>(step)).progress;
}

std::int32_t fv_step_row_count(const PageWindow* window, const std::int32_t step)
{
    return window->run.steps.at(static_cast<std::size_t>(step)).rowCount;
}

const std::int32_t* fv_step_rows(const PageWindow* window, const std::int32_t step)
{
    return window->run.rows.data() + window->run.steps.at(static_cast<std::size_t>(step)).firstRow;
}

const std::uint8_t* fv_step_rgba(const PageWindow* window, const std::int32_t step)
{
    const auto first = static_cast<std::size_t>(window->run.steps.at(static_cast<std::size_t>(step)).firstRow);
    return window->run.rgba.data() + first * static_cast<std::size_t>(window->picture.Width()) * 4;
}

// The picture as the BMP file the desktop program saves; fv_bmp_size bytes.
const std::uint8_t* fv_bmp(PageWindow* window)
{
    UpdateBmp(*window);
    return window->bmp.data();
}

std::int32_t fv_bmp_size(const PageWindow* window)
{
    return static_cast<std::int32_t>(window->bmp.size());
}

const StabilityReadout* fv_stability(PageWindow* window)
{
    UpdateStability(*window);
    return &window->stability;
}

// Where the page finds the fields of fv_stability's readout: the byte offset
// of field number `field`, in this order: leftRadius, rightRadius, distance,
// g1, g2, product (doubles), verdict, leftFlat, rightFlat (32-bit integers);
// -1 past the last.
std::int32_t fv_readout_offset(const std::int32_t field)
{
    constexpr std::size_t offsets[] = {
        offsetof(StabilityReadout, leftRadius), offsetof(StabilityReadout, rightRadius),
        offsetof(StabilityReadout, distance),   offsetof(StabilityReadout, g1),
        offsetof(StabilityReadout, g2),         offsetof(StabilityReadout, product),
        offsetof(StabilityReadout, verdict),    offsetof(StabilityReadout, leftFlat),
        offsetof(StabilityReadout, rightFlat),
    };
    constexpr auto count = static_cast<std::int32_t>(sizeof offsets / sizeof offsets[0]);
    return field >= 0 && field < count ? static_cast<std::int32_t>(offsets[static_cast<std::size_t>(field)]) : -1;
}

std::int32_t fv_readout_size()
{
    return static_cast<std::int32_t>(sizeof(StabilityReadout));
}

// The controls' ranges and start values and the period of the motion, as
// 32-bit integers; fv_settings_offset(field) gives where each stands, in this
// order: radiusMin, radiusMax, radiusStart, shiftMin, shiftMax, shiftStart,
// periodMilliseconds; -1 past the last.
struct PageSettings {
    std::int32_t radiusMin;
    std::int32_t radiusMax;
    std::int32_t radiusStart;
    std::int32_t shiftMin;
    std::int32_t shiftMax;
    std::int32_t shiftStart;
    std::int32_t periodMilliseconds;
};

const PageSettings* fv_settings()
{
    static constexpr PageSettings settings{
        RadiusSlider.min, RadiusSlider.max,  RadiusSlider.start,     ShiftSlider.min,
        ShiftSlider.max,  ShiftSlider.start, WavePeriodMilliseconds,
    };
    return &settings;
}

std::int32_t fv_settings_offset(const std::int32_t field)
{
    constexpr std::size_t offsets[] = {
        offsetof(PageSettings, radiusMin),          offsetof(PageSettings, radiusMax),
        offsetof(PageSettings, radiusStart),        offsetof(PageSettings, shiftMin),
        offsetof(PageSettings, shiftMax),           offsetof(PageSettings, shiftStart),
        offsetof(PageSettings, periodMilliseconds),
    };
    constexpr auto count = static_cast<std::int32_t>(sizeof offsets / sizeof offsets[0]);
    return field >= 0 && field < count ? static_cast<std::int32_t>(offsets[static_cast<std::size_t>(field)]) : -1;
}

// The picture in words (UTF-8, in the window's language) for the current
// controls; `shows` holds PictureShows flags for what is drawn besides the scene.
const char* fv_describe(PageWindow* window, const std::int32_t shows)
{
    window->description = DescribePicture(StabilityOf(window->model), window->controls, shows, window->language);
    return window->description.c_str();
}

// The languages with a catalogue, German first: how many, and the code of
// number `index` (a NUL-terminated string), or null past the last.
std::int32_t fv_language_count()
{
    return static_cast<std::int32_t>(LanguageCodes().size());
}

const char* fv_language_code(const std::int32_t index)
{
    const auto codes = LanguageCodes();
    return index >= 0 && static_cast<std::size_t>(index) < codes.size() ? codes[static_cast<std::size_t>(index)].data()
                                                                        : nullptr;
}

// The language of the words the core writes from now on (the diagram's, the
// description's), by its number as fv_language_code counts; returns 0, or 1
// for a number with no language, which leaves the language as it was.
std::int32_t fv_set_language(PageWindow* window, const std::int32_t index)
{
    if (index < 0 || index >= fv_language_count())
        return 1;
    window->language = LanguageCodes()[static_cast<std::size_t>(index)];
    return 0;
}

} // extern "C"
