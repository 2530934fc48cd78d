// The page's main window as the core sees it: the model bound to the page's
// control values, the picture, and what a field run did row by row.
#pragma once

#include "model/fox_li.h"
#include "model/resonator.h"
#include "model/setup.h"
#include "model/stability.h"
#include "picture/picture.h"
#include "web/page_teaching.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One report of a field run: the progress value it gave (or none, for the
// crosses drawn after the last row) and the picture rows written since the
// report before, with their pixels as the page shows them.
struct FieldStep {
    static constexpr std::int32_t NoProgress = -1;
    std::int32_t progress = NoProgress;
    std::int32_t firstRow = 0; // index into FieldRun::rows
    std::int32_t rowCount = 0;
};

struct FieldRun {
    std::vector<FieldStep> steps;
    std::vector<std::int32_t> rows; // picture row numbers, step after step
    std::vector<std::uint8_t> rgba; // one picture row of RGBA per entry of rows
};

// The light the mirrors hold, kept while the mirrors stay: the page draws
// its pictures, words and charts one change after another, and the flash
// round trip after round trip.
struct HeldLight {
    // The mirrors it is worked out for; none yet.
    std::optional<ResonatorInputs> of;
    ResonatorLight light;
    // The flash pictures' scale, once one is drawn.
    std::optional<double> flashScale;
};

struct PageWindow {
    PageWindow();

    // The setup, as the page last set it, and the model of its mirrors with
    // the model's inputs (TakeSetup makes them from it).
    Setup setup;
    ResonatorInputs controls;
    ResonatorModel model;
    Picture picture;

    FieldRun run;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> baseRgba;
    std::vector<std::uint8_t> bmp;

    // The teaching view around the window.
    PageTeaching teaching;

    HeldLight light;
};

// The picture as canvas pixels: red, green, blue, opaque alpha.
void ToRgba(const Colour* colours, std::int32_t count, std::uint8_t* out);

// ComputeField over the current picture; each report, and the crosses after
// the last row, becomes one step holding the rows it wrote, and is handed to
// `done` (by its number) as soon as it is complete.
void RunField(PageWindow& window, const std::function<void(std::int32_t)>& done);

// Puts a picture the core drew elsewhere (the same size, RGBA as ToRgba
// gives it) into this window's picture.
void LoadRgba(PageWindow& window, const std::uint8_t* rgba);

// The setup from now on: the model reads its mirrors, the picture shows its
// beam and ray.
void TakeSetup(PageWindow& window, const Setup& setup);

void UpdateRgba(PageWindow& window);
void UpdateBmp(PageWindow& window);
