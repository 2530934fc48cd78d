#include "picture/beam.h"

#include "model/mode.h"
#include "model/stability.h"

bool DrawBeam(ResonatorModel& model, Picture& picture)
{
    const Stability s = StabilityOf(model);
    const std::optional<GaussianMode> mode = FundamentalMode(s);
    if (!mode)
        return false;

    const std::int32_t height = model.Inputs().PictureHeight;
    const double axis = static_cast<double>(height / 2);
    // Each edge ends on the mirrors: a pixel of its row only between the
    // two mirrors' pixels of that row, as the scene drew them.
    const auto between = [&model](const std::int32_t x, const std::int32_t row) {
        return x > static_cast<std::int32_t>(LeftMirrorX(model, row))
            && x < static_cast<std::int32_t>(RightMirrorX(model, row));
    };
    bool drawn = false;
    for (std::int32_t x = s.leftVertex + 1; x < s.rightVertex; ++x) {
        const double w = BeamRadiusAt(*mode, static_cast<double>(x - s.leftVertex));
        const double upper = axis - w;
        const double lower = axis + w;
        // Compared before truncating: an upper edge just above row 0 would
        // otherwise come out as row 0 while its partner lies below the picture.
        if (upper >= 0.0 && between(x, static_cast<std::int32_t>(upper))) {
            picture.SetPixel(x, static_cast<std::int32_t>(upper), Blue);
            drawn = true;
        }
        if (lower < static_cast<double>(height) && between(x, static_cast<std::int32_t>(lower))) {
            picture.SetPixel(x, static_cast<std::int32_t>(lower), Blue);
            drawn = true;
        }
    }
    return drawn;
}
