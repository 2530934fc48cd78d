// The parts of the fast field computation, exposed for tests and the benchmark:
// the per-run plan, and ComputeField on a chosen vector path.
#pragma once

#include "model/field.h"
#include "model/field_kernel.h"
#include "model/field_motion.h"
#include "model/field_table.h"
#include "model/row_span.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything a run derives from the mirrors before it adds anything up.
struct FieldPlan {
    std::int32_t height = 0;
    std::vector<Span> spans;       // rows 1..height/2-1
    std::vector<MirrorPoint> left; // by mirror row, 1..height-1
    std::vector<MirrorPoint> right;
    StepTable steps;              // both points by mirror row, as the kernel reads them
    std::vector<RowGroup> groups; // rows summed together, in row order
    std::int32_t kMin = 0;        // table indices the sums reach
    std::int32_t kMax = 1;
    std::ptrdiff_t pitch = 0; // sums per row of a group
};

// Reads the mirror columns once and lays out the run for the given path.
void PlanField(const ResonatorModel& model, VectorPath path, FieldPlan& plan);

// What the kernel reads of a plan and the run's table.
KernelInput KernelInputOf(const FieldPlan& plan, const SineTable& table);

void ComputeFieldOn(VectorPath path, ResonatorModel& model, Picture& picture, const RowProgress& progress);

// The field in motion on a chosen vector path (see field_motion.h).
void ComputeFieldSumsOn(VectorPath path, ResonatorModel& model, FieldSums& sums, const RowProgress& progress);
void DrawFieldFrameOn(VectorPath path, ResonatorModel& model, const FieldSums& sums, std::int32_t degrees,
                      Picture& picture);
