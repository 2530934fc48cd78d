// The light the mirrors hold at the designed size: its modes (the
// eigensolver of the round trip), the flash's round trips, the mode's
// picture and the flash's 41 pictures, beside the toy field in the same
// run. The page redraws the light at every change of a slider.
#include "model/field.h"
#include "model/fox_li.h"
#include "picture/light_picture.h"
#include "picture/scene.h"

#include <benchmark/benchmark.h>

namespace {

ResonatorInputs Sliders(const int left, const int right, const bool flat = false)
{
    ResonatorInputs in;
    in.LeftSliderPosition = left;
    in.RightSliderPosition = right;
    in.LeftFlat = flat;
    in.RightFlat = flat;
    return in;
}

// The settings by index: 75/75, plan-parallel, 30/30 (unstable).
ResonatorInputs SettingOf(const std::int64_t index)
{
    return index == 0 ? Sliders(75, 75) : index == 1 ? Sliders(30, 30, true) : Sliders(30, 30);
}

// The three lowest-loss modes, from the setting's inputs on.
void LightModes(benchmark::State& state)
{
    const ResonatorInputs in = SettingOf(state.range(0));
    for (auto _ : state) {
        const StripResonator r = StripResonatorOf(in);
        const HalfRule rule = GaussLegendreHalf(LightNodeCount(r), r.halfAperture);
        benchmark::DoNotOptimize(LightModesOf(r, rule));
    }
}
BENCHMARK(LightModes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Everything LightOf works out: the modes and the flash's 40 round trips.
void LightOfASetting(benchmark::State& state)
{
    const ResonatorInputs in = SettingOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LightOf(in));
}
BENCHMARK(LightOfASetting)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The mode's picture over the scene, from the inputs: what --light draws.
void LightPictureOfTheMode(benchmark::State& state)
{
    const ResonatorInputs in = SettingOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LightPicture(in, std::nullopt));
}
BENCHMARK(LightPictureOfTheMode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The flash's 41 pictures, round trips 0 to 40, each on round trip 0's scale.
void FlashPictures(benchmark::State& state)
{
    const ResonatorInputs in = SettingOf(state.range(0));
    for (auto _ : state) {
        ResonatorModel model = MakeModel(in);
        SetMinRadius(model);
        const ResonatorLight light = LightOf(in);
        const LightImage start = LightImageOf(model, light, light.flash.light.front());
        for (std::int32_t n = 0; n <= MaxRoundTrips; ++n) {
            Picture picture(in.PictureWidth, in.PictureHeight);
            RedrawScene(model, picture);
            const LightImage image = n == 0
                                       ? start
                                       : LightImageOf(model, light, light.flash.light[static_cast<std::size_t>(n)]);
            DrawLightImage(model, image, start.brightest, picture);
            benchmark::DoNotOptimize(picture.Pixels().data());
        }
    }
}
BENCHMARK(FlashPictures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The toy field at the same settings, for comparison.
void ToyField(benchmark::State& state)
{
    const ResonatorInputs in = SettingOf(state.range(0));
    ResonatorModel model = MakeModel(in);
    SetMinRadius(model);
    Picture picture(in.PictureWidth, in.PictureHeight);
    for (auto _ : state) {
        RedrawScene(model, picture);
        ComputeField(model, picture, {});
    }
}
BENCHMARK(ToyField)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
