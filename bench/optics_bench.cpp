// The lesson's views at the designed picture size: the traced ray and its
// drawing, the ray-height chart, the two spots, the mode spectrum and the
// stability diagram. Each is redone at every change of the settings, so each
// should take well under a millisecond.
#include "model/ray.h"
#include "picture/frequency_chart.h"
#include "picture/ray.h"
#include "picture/ray_chart.h"
#include "picture/scene.h"
#include "picture/spot.h"
#include "picture/stability_diagram.h"

#include <benchmark/benchmark.h>

namespace {

ResonatorInputs Sliders(const int left, const int right, const int shift = 0)
{
    ResonatorInputs in;
    in.LeftSliderPosition = left;
    in.RightSliderPosition = right;
    in.MirrorShift = shift;
    return in;
}

// The default 40 reflections at 75/75, and the largest count.
void TraceTheRay(benchmark::State& state)
{
    ResonatorModel model = ModelOf(Sliders(75, 75));
    const auto bounces = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TraceRay(model, 20, bounces));
}
BENCHMARK(TraceTheRay)->Arg(DefaultRayBounces)->Arg(MaxRayBounces)->Unit(benchmark::kMicrosecond);

// The ray drawn over the scene (the same picture each time: the pixels are
// set, not blended).
void RayDraw(benchmark::State& state)
{
    ResonatorModel model = ModelOf(Sliders(75, 75));
    Picture picture(DesignedPictureWidth, DesignedPictureHeight);
    RedrawScene(model, picture);
    const RayTrace trace = TraceRay(model, 20, static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        DrawRay(trace, picture);
}
BENCHMARK(RayDraw)->Arg(DefaultRayBounces)->Arg(MaxRayBounces)->Unit(benchmark::kMicrosecond);

void RayChart(benchmark::State& state)
{
    const ResonatorInputs in = Sliders(75, 75);
    for (auto _ : state)
        benchmark::DoNotOptimize(RayChartSvg(in, 20, DefaultRayBounces, "de"));
}
BENCHMARK(RayChart)->Unit(benchmark::kMicrosecond);

// Both mirrors' spots, as the page shows them, for TEM 0,0 and TEM 3,3.
void Spots(benchmark::State& state)
{
    const ResonatorInputs in = Sliders(60, 64, -9);
    const TemIndices tem{static_cast<int>(state.range(0)), static_cast<int>(state.range(0))};
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpotPicture(in, MirrorSide::Left, tem));
        benchmark::DoNotOptimize(SpotPicture(in, MirrorSide::Right, tem));
    }
}
BENCHMARK(Spots)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// Near confocal, where every line is compared with many of the same place.
void Spectrum(benchmark::State& state)
{
    const ResonatorInputs in = Sliders(67, 67, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(SpectrumSvg(in, "de"));
}
BENCHMARK(Spectrum)->Unit(benchmark::kMicrosecond);

// The stability diagram, with every reachable point and its words, in the
// language given by its index among German and English.
void Diagram(benchmark::State& state)
{
    const ResonatorInputs in = Sliders(30, 30, -9);
    const char* const language = state.range(0) == 0 ? "de" : "en";
    for (auto _ : state)
        benchmark::DoNotOptimize(StabilityDiagramSvg(in, language));
}
BENCHMARK(Diagram)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
