#include "model/field_motion.h"

#include "model/field_colour.h"
#include "model/field_fast.h"
#include "picture/scene.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The sums are those of the still field's fast run, with the cosines summed
// beside the sines in the same pass (two tables, one index). The kernel writes
// them in place: each group of rows is stored with the plan's pitch, and a
// row's offset points at its first column inside it.

namespace {

// Groups summed together: enough that the table is read a few times a run,
// few enough that progress comes in steps.
constexpr std::size_t BandGroups = 8;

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

void ComputeFieldSumsOn(const VectorPath path, ResonatorModel& model, FieldSums& sums, const RowProgress& progress)
{
    FieldPlan plan;
    PlanField(model, path, plan);
    const std::int32_t h = plan.height;
    sums.width = model.Inputs().PictureWidth;
    sums.height = h;
    // Rows without columns: begin == end.
    sums.rows.clear();
    for (const Span& s : plan.spans)
        sums.rows.push_back({s.begin, s.begin, 0});

    // Each group's sums lie where the kernel writes them: the group's rows
    // one after the other, plan.pitch apart, from the group's first column.
    std::vector<GroupSums> groups;
    std::size_t size = 0;
    for (const RowGroup& g : plan.groups) {
        for (std::int32_t i = g.firstRow; i < g.firstRow + g.rows; ++i) {
            const Span& s = plan.spans[static_cast<std::size_t>(i - 1)];
            if (s.end > s.begin)
                sums.rows[static_cast<std::size_t>(i - 1)]
                    = {s.begin, s.end,
                       size + static_cast<std::size_t>((i - g.firstRow) * plan.pitch + (s.begin - g.begin))};
        }
        size += static_cast<std::size_t>(g.rows * plan.pitch);
    }
    sums.sine.resize(size);
    sums.cosine.resize(size);
    std::size_t at = 0;
    for (const RowGroup& g : plan.groups) {
        groups.push_back({g, sums.sine.data() + at, sums.cosine.data() + at});
        at += static_cast<std::size_t>(g.rows * plan.pitch);
    }

    SineTable table;
    KernelScratch scratch;
    if (!plan.groups.empty())
        table.Build(h - 1, plan.kMin, plan.kMax, TableTerms::SinesAndCosines);
    const KernelInput input = KernelInputOf(plan, table);

    // A few groups at a time, so that progress is reported as the rows come.
    std::int32_t reported = 0;
    const auto report = [&](const std::int32_t upTo) {
        for (; reported < upTo; ++reported) {
            if (progress)
                progress(static_cast<std::int32_t>(static_cast<double>(reported + 1) / static_cast<double>(h) * 200.0));
        }
    };
    for (std::size_t first = 0; first < groups.size(); first += BandGroups) {
        const std::size_t count = std::min(BandGroups, groups.size() - first);
        SumGroups(path, input, std::span<const GroupSums>(groups).subspan(first, count), plan.pitch, scratch);
        const RowGroup& last = groups[first + count - 1].group;
        report(last.firstRow + last.rows - 1);
    }
    report(h / 2 - 1);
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
