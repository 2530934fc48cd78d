/*
 * Turns the light on the two mirrors into grey pixels between them. LightImageOf finds each row's
 * span, has the intensity worked out over the columns the spans cover and picks the brightest
 * level; DrawLightImage then maps intensity to grey against a reference. A mode is scaled by its
 * own brightest level, the flash by its level at round trip 0, so its pictures can be compared
 * with each other. The scene must be in the picture first, because the light fills only the spans.
 */
#include "picture/light_picture.h"

#include "model/stability.h"
#include "picture/scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr double MostLevel = 254.0;

// The negated test also sends a NaN reference to black and keeps zero out of the division. An
// intensity of half the reference gives 254 * 0.5 = 127, or 0x7F7F7F over the three channels.
Colour GreyOf(const double intensity, const double reference)
{
    if (!(reference > 0.0))
        return Black;
    const auto v = static_cast<std::uint32_t>(MostLevel * std::min(1.0, intensity / reference));
    return v | (v << 8) | (v << 16);
}

} // namespace

LightImage LightImageOf(ResonatorModel& model, const ResonatorLight& light, const MirrorLight& moment)
{
    const Stability s = StabilityOf(model);
    const std::int32_t height = model.Inputs().PictureHeight;
    LightImage image;
    image.spans.assign(static_cast<std::size_t>(height), Span{});
    ColumnRange range{s.leftVertex, 0, 0};
    bool any = false;
    // This pass must finish before the intensity is worked out, as the range has to cover every
    // row's span: 40..300 and 35..310 give 35..310. While any is false the range's initial zeros
    // are replaced, not compared, or begin would stay at 0.
    for (std::int32_t row = 1; row < height - 1; ++row) {
        const Span span = RowSpan(LeftMirrorX(model, row), RightMirrorX(model, row));
        if (span.end <= span.begin)
            continue;
        image.spans[static_cast<std::size_t>(row)] = span;
        range.begin = any ? std::min(range.begin, span.begin) : span.begin;
        range.end = any ? std::max(range.end, span.end) : span.end;
        any = true;
    }
    image.columns = LightBetweenMirrors(light, moment, range);

    const double L = s.distance;
    double inner = 0.0;
    double all = 0.0;
    for (std::int32_t row = 1; row < height - 1; ++row) {
        const Span& span = image.spans[static_cast<std::size_t>(row)];
        for (std::int32_t c = span.begin; c < span.end; ++c) {
            const double I = image.columns.At(c, row);
            const double z = c - s.leftVertex;
            all = std::max(all, I);
            // Both distances can reach 20 only if the vertices are at least 40 columns apart. With
            // L = 30 no pixel passes, inner stays 0 and the level comes from all.
            if (z >= LightMarginColumns && L - z >= LightMarginColumns)
                inner = std::max(inner, I);
        }
    }
    image.brightest = inner > 0.0 ? inner : all;
    return image;
}

void DrawLightImage(ResonatorModel& model, const LightImage& image, const double reference, Picture& picture)
{
    std::vector<Colour> colours;
    for (std::size_t row = 0; row < image.spans.size(); ++row) {
        const Span& span = image.spans[row];
        if (span.end <= span.begin)
            continue;
        colours.resize(static_cast<std::size_t>(span.end - span.begin));
        for (std::int32_t c = span.begin; c < span.end; ++c)
            colours[static_cast<std::size_t>(c - span.begin)] = GreyOf(image.columns.At(c,
                                                                                        static_cast<std::int32_t>(row)),
                                                                       reference);
        picture.SetPixels(span.begin, static_cast<std::int32_t>(row), colours.data(), span.end - span.begin);
    }
    UpdateRadiiAndMarkers(model, picture);
}

namespace {

void CheckRoundTrips(const RoundTrips trips)
{
    if (trips && (*trips < 0 || *trips > MaxRoundTrips))
        throw std::invalid_argument("the flash is followed for 0 to " + std::to_string(MaxRoundTrips)
                                    + " round trips, not " + std::to_string(*trips));
}

} // namespace

void DrawLight(ResonatorModel& model, const ResonatorLight& light, const RoundTrips trips, Picture& picture)
{
    // Comes first so that a bad count throws before an image is worked out or a pixel written.
    CheckRoundTrips(trips);
    if (!trips) {
        const LightImage image = LightImageOf(model, light, light.modes.front().light);
        DrawLightImage(model, image, image.brightest, picture);
        return;
    }
    const LightImage start = LightImageOf(model, light, light.flash.light.front());
    if (*trips == 0) {
        DrawLightImage(model, start, start.brightest, picture);
        return;
    }
    DrawLightOnScale(model, light, trips, start.brightest, picture);
}

double FlashScale(ResonatorModel& model, const ResonatorLight& light)
{
    return LightImageOf(model, light, light.flash.light.front()).brightest;
}

void DrawLightOnScale(ResonatorModel& model, const ResonatorLight& light, const RoundTrips trips,
                      const double flashScale, Picture& picture)
{
    // Repeated here because callers may come directly, and the count indexes the flash's light
    // unchecked. Without a count, flashScale is ignored.
    CheckRoundTrips(trips);
    const MirrorLight& moment = trips ? light.flash.light[static_cast<std::size_t>(*trips)] : light.modes.front().light;
    const LightImage image = LightImageOf(model, light, moment);
    DrawLightImage(model, image, trips ? flashScale : image.brightest, picture);
}

Picture LightPicture(const ResonatorInputs& inputs, const RoundTrips trips)
{
    ResonatorModel model = ModelOf(inputs);
    Picture picture(inputs.PictureWidth, inputs.PictureHeight);
    RedrawScene(model, picture);
    DrawLight(model, LightOf(inputs), trips, picture);
    return picture;
}
