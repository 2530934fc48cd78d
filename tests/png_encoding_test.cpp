#include "support/png_decode.h"
#include "support/scene_fixture.h"

#include "model/field.h"
#include "tools/png_encoding.h"

#include <gtest/gtest.h>

namespace {

// Every pixel comes back as the picture holds it: the field's grey levels,
// the crosses' red and green, also on rows of an odd width.
TEST(EncodePng, IsLosslessEightBitRgb)
{
    ResonatorInputs in;
    in.LeftSliderPosition = 66;
    in.MirrorShift = -6;
    in.PictureWidth = 301;
    in.PictureHeight = 100;
    for (const bool field : {false, true}) {
        SceneState s = DrawnScene(in);
        if (field)
            ComputeField(s.model, s.picture, {});
        const DecodedPng png = DecodePng(EncodePng(s.picture));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, 301u);
        EXPECT_EQ(png.height, 100u);
        EXPECT_EQ(png.pixels, s.picture.Pixels()) << (field ? "field" : "scene");
    }
}

} // namespace
