// The page's calls that move pixels: plain functions on the window that
// fv_create made, whose pointers the page reads as typed views of the
// core's memory; they stay valid until the next call on that window. The
// typed calls, by name, are in page_bindings.cpp.
#include "picture/scene.h"
#include "web/page_window.h"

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

} // extern "C"
