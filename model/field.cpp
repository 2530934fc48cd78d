#include "model/field.h"

#include "model/field_colour.h"
#include "model/field_fast.h"
#include "model/field_table.h"
#include "picture/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

// Instead of re-evaluating every sine term, a run evaluates each mirror column
// once, each distinct term once (SineTable), and then only adds: per pixel in
// the same order as the definition, several columns and rows at a time
// (field_kernel). Every sum, and so every pixel, comes out bit for bit the same.

namespace {

constexpr std::int32_t NoColumn = std::numeric_limits<std::int32_t>::max();

float FiniteColumn(const float x)
{
    if (!std::isfinite(x))
        throw std::invalid_argument("mirror column is not a finite number: the radii must be at least "
                                    "half the picture height");
    return x;
}

MirrorPoint PointOf(const float x)
{
    const double f = std::floor(static_cast<double>(FiniteColumn(x)));
    return {static_cast<std::int32_t>(f), f == static_cast<double>(x)};
}

std::pair<std::int32_t, std::int32_t> FloorRange(const std::vector<MirrorPoint>& points)
{
    std::int32_t lo = NoColumn;
    std::int32_t hi = -NoColumn;
    for (std::size_t j = 1; j < points.size(); ++j) {
        lo = std::min(lo, points[j].floor);
        hi = std::max(hi, points[j].floor);
    }
    return {lo, hi};
}

} // namespace

// From just right of the left mirror while the column lies more than one
// pixel left of the right mirror.
Span RowSpan(const float left, const float right)
{
    const auto begin = static_cast<std::int32_t>(static_cast<double>(left) + 1.0);
    const double limit = static_cast<double>(right) - 1.0;
    if (!(static_cast<double>(begin) < limit))
        return {begin, begin};
    return {begin, static_cast<std::int32_t>(std::ceil(limit))};
}

void PlanField(const ResonatorModel& model, const VectorPath path, FieldPlan& plan)
{
    const std::int32_t h = model.Inputs().PictureHeight;
    const std::int32_t rowEnd = h / 2; // rows 1..rowEnd-1
    plan.height = h;
    plan.spans.clear();
    plan.groups.clear();
    plan.left.clear();
    plan.right.clear();
    plan.steps = {};
    plan.kMin = 0;
    plan.kMax = 1;
    plan.pitch = 0;

    bool anyColumn = false;
    for (std::int32_t i = 1; i < rowEnd; ++i) {
        plan.spans.push_back(RowSpan(FiniteColumn(LeftMirrorX(model, i)), RightMirrorX(model, i)));
        anyColumn = anyColumn || plan.spans.back().end > plan.spans.back().begin;
    }
    if (!anyColumn)
        return;

    plan.left.resize(static_cast<std::size_t>(h));
    plan.right.resize(static_cast<std::size_t>(h));
    for (std::int32_t j = 1; j < h; ++j) {
        plan.left[static_cast<std::size_t>(j)] = PointOf(LeftMirrorX(model, j));
        plan.right[static_cast<std::size_t>(j)] = PointOf(RightMirrorX(model, j));
    }
    plan.steps = MakeStepTable(plan.left, plan.right);

    // Neighbouring rows are summed together over the union of their spans;
    // the columns a row does not own are summed but never written.
    const std::int32_t width = BlockWidth(path);
    std::int32_t lowest = NoColumn;
    std::int32_t highest = -NoColumn;
    for (std::int32_t first = 1; first < rowEnd;) {
        RowGroup g{first, GroupRowsAtMost(path, rowEnd - first), NoColumn, -NoColumn};
        first += g.rows;
        for (std::int32_t k = 0; k < g.rows; ++k) {
            const Span& s = plan.spans[static_cast<std::size_t>(g.firstRow + k - 1)];
            if (s.end > s.begin) {
                g.begin = std::min(g.begin, s.begin);
                g.end = std::max(g.end, s.end);
            }
        }
        if (g.end < g.begin)
            continue;
        const std::int32_t summed = std::max(g.end - g.begin, width);
        plan.pitch = std::max<std::ptrdiff_t>(plan.pitch, summed);
        lowest = std::min(lowest, g.begin);
        highest = std::max(highest, g.begin + summed - 1);
        plan.groups.push_back(g);
        ResolveBlocks(plan.steps, g, width);
    }

    // Table indices over every summed column: left k = x - floor(xL), one more
    // right of a whole xL; right k = floor(xR) + 1 - x, one less right of a whole xR.
    const auto [leftLo, leftHi] = FloorRange(plan.left);
    const auto [rightLo, rightHi] = FloorRange(plan.right);
    plan.kMin = std::min({0, lowest - leftHi, rightLo - highest});
    plan.kMax = std::max({1, highest - leftLo + 1, rightHi + 1 - lowest});
}

KernelInput KernelInputOf(const FieldPlan& plan, const SineTable& table)
{
    return {&table, plan.height, &plan.steps, table.CosineGap()};
}

void ComputeFieldOn(const VectorPath path, ResonatorModel& model, Picture& picture, const RowProgress& progress)
{
    FieldPlan plan;
    PlanField(model, path, plan);
    const std::int32_t h = plan.height;

    SineTable table;
    std::vector<double> sums;
    std::vector<Colour> colours;
    KernelScratch scratch;
    if (!plan.groups.empty()) {
        table.Build(h - 1, plan.kMin, plan.kMax);
        sums.resize(static_cast<std::size_t>(GroupRows(path) * plan.pitch));
        colours.resize(static_cast<std::size_t>(plan.pitch));
    }
    const KernelInput input = KernelInputOf(plan, table);

    auto group = plan.groups.cbegin();
    for (std::int32_t i = 1; i < h / 2; ++i) {
        if (group != plan.groups.cend() && group->firstRow == i)
            SumGroup(path, input, *group, sums.data(), plan.pitch, scratch);
        const Span& s = plan.spans[static_cast<std::size_t>(i - 1)];
        if (s.end > s.begin) {
            const double* const rowSums = sums.data() + (i - group->firstRow) * plan.pitch + (s.begin - group->begin);
            const std::int32_t count = s.end - s.begin;
            FieldColours(path, rowSums, count, h, colours.data());
            picture.SetPixels(s.begin, i, colours.data(), count);
            picture.SetPixels(s.begin, h - 1 - i, colours.data(), count);
        }
        if (group != plan.groups.cend() && i == group->firstRow + group->rows - 1)
            ++group;
        if (progress)
            progress(static_cast<std::int32_t>(static_cast<double>(i) / static_cast<double>(h) * 200.0));
    }
    UpdateRadiiAndMarkers(model, picture);
}

void ComputeField(ResonatorModel& model, Picture& picture, const RowProgress& progress)
{
    ComputeFieldOn(FastestPath(), model, picture, progress);
}
