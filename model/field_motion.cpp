#include "model/field_motion.h"

#include "model/field_colour.h"
#include "model/field_fast.h"
#include "picture/scene.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// The sums are those of the still field's fast run, with the cosines summed
// beside the sines in the same pass (two tables, one index). The kernel writes
// them in place: each group of rows is stored with the plan's pitch, and a
// row's offset points at its first column inside it.

namespace {

void CheckSize(const FieldSums& sums, const Picture& picture)
{
    if (sums.width != picture.Width() || sums.height != picture.Height())
        throw std::invalid_argument("the field sums are for a " + std::to_string(sums.width) + " x "
                                    + std::to_string(sums.height) + " picture, not " + std::to_string(picture.Width())
                                    + " x " + std::to_string(picture.Height()));
    const std::size_t rows = sums.height / 2 > 1 ? static_cast<std::size_t>(sums.height / 2 - 1) : 0;
    bool inside = sums.rows.size() == rows && sums.cosine.size() == sums.sine.size();
    for (const FieldSums::Row& row : sums.rows) {
        inside = inside && row.begin >= 0 && row.end >= row.begin && row.end <= sums.width
            && row.offset <= sums.sine.size()
            && static_cast<std::size_t>(row.end - row.begin) <= sums.sine.size() - row.offset;
    }
    if (!inside)
        throw std::invalid_argument("the field sums do not cover the rows of their picture");
}

} // namespace

PhaseFactors PhaseOf(const std::int32_t degrees)
{
    if (degrees < 0 || degrees >= PhaseCount)
        throw std::invalid_argument("the phase must be a whole number of degrees from 0 to "
                                    + std::to_string(PhaseCount - 1) + ", not " + std::to_string(degrees));
    const double phi = (static_cast<double>(degrees) * std::numbers::pi) / 180.0;
    return {std::cos(phi), std::sin(phi)};
}

void ComputeFieldSumsOn(const VectorPath path, ResonatorModel& model, FieldSums& sums, const RowProgress& progress)
{
    FieldPlan plan;
    PlanField(model, path, plan, 2);
    const std::int32_t h = plan.height;
    sums.width = model.Inputs().PictureWidth;
    sums.height = h;
    sums.rows.assign(h / 2 > 1 ? static_cast<std::size_t>(h / 2 - 1) : 0, {});

    std::size_t size = 0;
    for (const RowGroup& g : plan.groups)
        size += static_cast<std::size_t>(g.rows * plan.pitch);
    sums.sine.resize(size);
    sums.cosine.resize(size);

    SineTable table;
    KernelScratch scratch;
    if (!plan.groups.empty())
        table.Build(h - 1, plan.kMin, plan.kMax, TableTerms::SinesAndCosines);
    const KernelInput input = KernelInputOf(plan, table);

    auto group = plan.groups.cbegin();
    std::size_t groupAt = 0; // where the group's first row lies in sine and cosine
    std::size_t next = 0;
    for (std::int32_t i = 1; i < h / 2; ++i) {
        if (group != plan.groups.cend() && group->firstRow == i) {
            groupAt = next;
            next += static_cast<std::size_t>(group->rows * plan.pitch);
            SumGroup(path, input, *group, sums.sine.data() + groupAt, sums.cosine.data() + groupAt, plan.pitch,
                     scratch);
        }
        const Span& s = plan.spans[static_cast<std::size_t>(i - 1)];
        FieldSums::Row& row = sums.rows[static_cast<std::size_t>(i - 1)];
        row = {s.begin, s.begin, 0};
        if (s.end > s.begin)
            row = {s.begin, s.end,
                   groupAt + static_cast<std::size_t>((i - group->firstRow) * plan.pitch + (s.begin - group->begin))};
        if (group != plan.groups.cend() && i == group->firstRow + group->rows - 1)
            ++group;
        if (progress)
            progress(static_cast<std::int32_t>(static_cast<double>(i) / static_cast<double>(h) * 200.0));
    }
}

void ComputeFieldSums(ResonatorModel& model, FieldSums& sums, const RowProgress& progress)
{
    ComputeFieldSumsOn(FastestPath(), model, sums, progress);
}

void DrawFieldFrameOn(const VectorPath path, ResonatorModel& model, const FieldSums& sums, const std::int32_t degrees,
                      Picture& picture)
{
    const PhaseFactors phase = PhaseOf(degrees);
    CheckSize(sums, picture);
    const std::int32_t h = sums.height;
    std::vector<Colour> colours(static_cast<std::size_t>(sums.width));
    for (std::int32_t i = 1; i < h / 2; ++i) {
        const FieldSums::Row& row = sums.rows[static_cast<std::size_t>(i - 1)];
        const std::int32_t count = row.end - row.begin;
        if (count <= 0)
            continue;
        FrameColours(path, sums.sine.data() + row.offset, sums.cosine.data() + row.offset, count, h, phase.cos,
                     phase.sin, colours.data());
        picture.SetPixels(row.begin, i, colours.data(), count);
        picture.SetPixels(row.begin, h - 1 - i, colours.data(), count);
    }
    UpdateRadiiAndMarkers(model, picture);
}

void DrawFieldFrame(ResonatorModel& model, const FieldSums& sums, const std::int32_t degrees, Picture& picture)
{
    DrawFieldFrameOn(FastestPath(), model, sums, degrees, picture);
}
