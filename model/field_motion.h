// The field in motion: beside each pixel's sine sum S the core keeps C, the
// sum of the cosines of the same arguments in the same order, so that the
// frame at phase P shows S cos(phi) - C sin(phi) in place of S. Frame 0 is the
// still field, byte for byte.
#pragma once

#include "model/field.h"
#include "model/resonator.h"
#include "model/settings.h"
#include "picture/picture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Phases are whole degrees, those of the phase slider, a full turn.
inline constexpr std::int32_t PhaseCount = PhaseSlider.max - PhaseSlider.min + 1;
static_assert(PhaseSlider.min == 0 && PhaseCount == 360, "the phase is an angle in whole degrees from 0");

// S and C of every computed pixel of one field run: the upper rows
// 1..height/2-1, each over the columns the field writes (begin..end-1),
// row after row, left to right.
struct FieldSums {
    std::int32_t width = 0;
    std::int32_t height = 0;
    struct Row {
        std::int32_t begin = 0;
        std::int32_t end = 0;   // end == begin: nothing written in this row
        std::size_t offset = 0; // index of column `begin` in sine and cosine
    };
    std::vector<Row> rows; // rows[i - 1] for picture row i
    std::vector<double> sine;
    std::vector<double> cosine;
};

// cos(phi) and sin(phi) for phi = (P * pi) / 180 in double, each the double
// nearest the true value, the same bits in every build (a table, not the C
// library). Throws std::invalid_argument for a phase outside 0..359.
struct PhaseFactors {
    double cos = 1.0;
    double sin = 0.0;
};
PhaseFactors PhaseOf(std::int32_t degrees);

// S and C in one pass of the fast path (the still field's run is unchanged).
// Throws std::invalid_argument where the mirrors give no finite column, as
// ComputeField does.
void ComputeFieldSums(ResonatorModel& model, FieldSums& sums, const RowProgress& progress = {});

// The frame at `degrees` (0..359) over a picture that shows the scene or any
// earlier frame of the same settings: every field pixel (each upper row and
// its mirrored lower row) from S cos(phi) - C sin(phi), then the crosses over
// them, as ComputeField ends. Throws std::invalid_argument for a phase outside
// 0..359 or sums of another picture size.
void DrawFieldFrame(ResonatorModel& model, const FieldSums& sums, std::int32_t degrees, Picture& picture);
