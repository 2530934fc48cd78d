// The grey-level wave field between the two mirrors.
#pragma once

#include "model/resonator.h"
#include "picture/picture.h"

#include <cstdint>
#include <functional>

// Called after each finished row with trunc(row / height * 200).
using RowProgress = std::function<void(std::int32_t)>;

// Fills the space between the mirrors row by row (each upper row also written
// to its mirrored lower row), reports progress, then redraws the crosses.
void ComputeField(ResonatorModel& model, Picture& picture, const RowProgress& progress);
