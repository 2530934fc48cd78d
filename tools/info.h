// The renderer's --info: the stability readout, the fundamental mode and the
// traced ray, one "name: value" line each.
#pragma once

#include "model/ray.h"
#include "model/resonator.h"

#include <optional>

// Numbers are written in the shortest form that reads back as the same value.
void PrintInfo(const ResonatorInputs& inputs, const std::optional<RayTrace>& ray);
