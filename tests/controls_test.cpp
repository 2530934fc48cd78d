// The table of controls as the front ends read it: every control once in the
// link's order, its caption in every catalogue, its start within its range.
#include "support/scene_fixture.h"

#include "model/controls.h"
#include "model/ray.h"
#include "model/resonator.h"
#include "model/spot.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace {

TEST(Controls, FollowTheLinksOrderWithEachKeyOnce)
{
    std::set<std::string_view> keys;
    std::set<std::string_view> linkKeys;
    auto order = LinkKeyOrder.begin();
    for (const Control& control : Controls) {
        EXPECT_TRUE(keys.insert(control.key).second) << control.key << " twice";
        if (control.linkKey.empty())
            continue;
        EXPECT_TRUE(linkKeys.insert(control.linkKey).second) << control.linkKey << " twice";
        // Each control's link key comes later in the order than the one before.
        order = std::find(order, LinkKeyOrder.end(), control.linkKey);
        EXPECT_NE(order, LinkKeyOrder.end()) << control.linkKey << " is out of the link's order";
    }
    EXPECT_EQ(std::set<std::string_view>(LinkKeyOrder.begin(), LinkKeyOrder.end()).size(), LinkKeyOrder.size());
}

TEST(Controls, TheFirstThreeAloneAreInEveryLink)
{
    for (std::size_t n = 0; n < Controls.size(); ++n)
        EXPECT_EQ(InEveryLink(Controls[n]), n < 3) << Controls[n].key;
    EXPECT_EQ(LinkKeyOrder[0], "left");
    EXPECT_EQ(LinkKeyOrder[1], "right");
    EXPECT_EQ(LinkKeyOrder[2], "shift");
    EXPECT_EQ(LinkKeyOrder.back(), "lang");
}

TEST(Controls, StartWithinTheirRangeAndSwitchesOff)
{
    for (const Control& control : Controls) {
        EXPECT_LE(control.range.min, control.range.start) << control.key;
        EXPECT_LE(control.range.start, control.range.max) << control.key;
        if (KindOf(control) == ControlKind::Switch) {
            EXPECT_EQ(control.range.min, 0) << control.key;
            EXPECT_EQ(control.range.max, 1) << control.key;
            EXPECT_EQ(control.range.start, 0) << control.key;
        }
    }
}

TEST(Controls, CaptionsAreInEveryCatalogue)
{
    for (const Control& control : Controls) {
        for (const std::string_view language : LanguageCodes())
            EXPECT_NO_THROW(Word(language, control.caption)) << language << ": " << control.caption.Name();
    }
}

TEST(Controls, RendererOptionsAreTheLinkKeysWithDashes)
{
    for (const Control& control : Controls) {
        if (!control.option.empty() && !control.linkKey.empty()) {
            EXPECT_EQ(control.option, "--" + std::string(control.linkKey));
        }
    }
}

// The ray's slider offers exactly the start heights the tracer takes on the
// picture of the designed size, and the spots' choosers every mode drawn.
TEST(Controls, RayAndModeRangesAreWhatTheCoreTakes)
{
    for (std::int32_t h = -1; h <= DesignedPictureHeight / 2 + 1; ++h) {
        const bool offered = h >= RayControl.range.min && h <= RayControl.range.max;
        EXPECT_EQ(offered, RayHeightFits(h, DesignedPictureHeight)) << h;
    }
    EXPECT_EQ(RayControl.range.max, 74);
    EXPECT_EQ(RayControl.range.start, 20);
    EXPECT_EQ(KindOf(TemControl), ControlKind::Pair);
    EXPECT_EQ(TemControl.range.min, 0);
    EXPECT_EQ(TemControl.range.max, 3);
    EXPECT_EQ(TemControl.range.start, 0);
    EXPECT_NO_THROW(Hermite(TemControl.range.max, 0.5));
    EXPECT_THROW(Hermite(TemControl.range.max + 1, 0.5), std::invalid_argument);
    // The reflections the renderer's --bounces takes: 1 to 1000, 40 at the start.
    ResonatorModel model = MakeModel(Settings(75, 75, 0));
    for (const std::int32_t n : {BouncesControl.range.min - 1, BouncesControl.range.max + 1})
        EXPECT_THROW(TraceRay(model, 20, n), std::invalid_argument) << n;
    EXPECT_EQ(TraceRay(model, 20, BouncesControl.range.max).reflections, 1000);
    EXPECT_EQ(TraceRay(model, 20, BouncesControl.range.min).reflections, 1);
    EXPECT_EQ(BouncesControl.range.start, 40);
}

TEST(Controls, LookUps)
{
    EXPECT_EQ(ControlNamed("leftFlat").linkKey, "left-flat");
    EXPECT_THROW(ControlNamed("left-flat"), std::out_of_range);
    ASSERT_NE(ControlOfLinkKey("right-flat"), nullptr);
    EXPECT_EQ(ControlOfLinkKey("right-flat")->key, "rightFlat");
    EXPECT_EQ(ControlOfLinkKey("lang"), nullptr);
}

TEST(ResonatorInputs, DifferInAnyField)
{
    const ResonatorInputs start;
    EXPECT_EQ(start, ResonatorInputs{});
    ResonatorInputs changed;
    changed.RightFlat = true;
    EXPECT_NE(start, changed);
    changed = start;
    changed.PictureHeight += 2;
    EXPECT_NE(start, changed);
}

} // namespace
