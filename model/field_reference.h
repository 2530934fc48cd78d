// The field computed step by step, the slow reference the tests and the
// benchmark check the fast paths against. A library of its own
// (feldvista_reference): none of the programs needs it.
#pragma once

#include "model/field.h"
#include "model/field_motion.h"
#include "model/resonator.h"
#include "picture/picture.h"

#include <cstdint>

// ComputeField step by step: every mirror column and every sine term
// evaluated afresh for each pixel, in the summation order.
void ComputeFieldLiteral(ResonatorModel& model, Picture& picture, const RowProgress& progress);

// ComputeFieldSums step by step, every term afresh.
void ComputeFieldSumsLiteral(ResonatorModel& model, FieldSums& sums);

// DrawFieldFrame pixel by pixel, each value blended and turned into its grey
// level step by step.
void DrawFieldFrameLiteral(ResonatorModel& model, const FieldSums& sums, std::int32_t degrees, Picture& picture);
