// What a setup draws over the picture, as every front end draws it: nothing
// where it names nothing, and the ray over the beam where the two cross.
#include "support/scene_fixture.h"

#include "picture/beam.h"
#include "picture/drawn_over.h"
#include "picture/ray.h"

#include <gtest/gtest.h>

namespace {

::Setup Sliders75()
{
    ::Setup setup;
    setup.left = 75;
    setup.right = 75;
    return setup;
}

TEST(DrawOver, NothingWhereTheSetupNamesNothing)
{
    ::Setup setup = Sliders75();
    setup.field = true;
    setup.tem = {2, 1};
    EXPECT_FALSE(DrawsOver(setup));
    SceneState s = DrawnScene(Settings(75, 75, 0));
    const Picture scene = s.picture;
    DrawOver(setup, s.model, s.picture);
    EXPECT_EQ(s.picture.Pixels(), scene.Pixels());
}

// The ray from 40 pixels up starts at the beam's upper edge (41 pixels from
// the axis at the left mirror) and crosses it on its way: there the ray's
// orange is on top.
TEST(DrawOver, TheRayOverTheBeam)
{
    ::Setup setup = Sliders75();
    setup.beam = true;
    setup.ray = 40;
    ASSERT_TRUE(DrawsOver(setup));
    SceneState s = DrawnScene(Settings(75, 75, 0));
    DrawOver(setup, s.model, s.picture);
    std::size_t crossings = 0;
    std::size_t blue = 0;
    std::size_t orange = 0;
    SceneState beam = DrawnScene(Settings(75, 75, 0));
    DrawBeam(beam.model, beam.picture);
    for (std::int32_t y = 0; y < s.picture.Height(); ++y) {
        for (std::int32_t x = 0; x < s.picture.Width(); ++x) {
            const bool inBeam = beam.picture.Pixel(x, y) == Blue;
            blue += s.picture.Pixel(x, y) == Blue ? 1 : 0;
            orange += s.picture.Pixel(x, y) == Orange ? 1 : 0;
            if (inBeam && s.picture.Pixel(x, y) == Orange)
                ++crossings;
        }
    }
    EXPECT_GT(blue, 0u);
    EXPECT_GT(orange, 0u);
    EXPECT_GT(crossings, 0u);
}

} // namespace
