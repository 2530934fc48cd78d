// The table of controls as the front ends read it: every control once in the
// link's order, its caption in every catalogue, its start within its range.
#include "support/scene_fixture.h"

#include "model/controls.h"
#include "model/ray.h"
#include "model/resonator.h"
#include "model/spot.h"
#include "picture/enlarge.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

// Each row binds a member of its own: setting one control changes no other,
// and reads back as set.
TEST(Controls, EachBindsAMemberOfItsOwn)
{
    for (const Control& control : Controls) {
        ::Setup setup;
        const std::int32_t other = control.range.start == control.range.max ? control.range.min : control.range.max;
        const ControlValue value = KindOf(control) == ControlKind::Pair ? ControlValue{other, other}
                                                                        : ControlValue{other};
        SetValue(setup, control, value);
        EXPECT_EQ(ValueOf(setup, control), value) << control.key;
        EXPECT_TRUE(IsSet(setup, control)) << control.key;
        for (const Control& rest : Controls) {
            if (&rest != &control) {
                EXPECT_FALSE(IsSet(setup, rest)) << control.key << " sets " << rest.key;
            }
        }
    }
}

// What a control needs is a switch of the table, a number it may leave
// unset (the ray's height), or an option of the renderer.
TEST(Controls, NeedASwitchOrAnOption)
{
    for (const Control& control : Controls) {
        if (control.needs.empty())
            continue;
        const Control* needed = NeededControl(control);
        if (needed != nullptr) {
            const bool unsetNumber = std::holds_alternative<std::optional<std::int32_t> Setup::*>(needed->member);
            EXPECT_TRUE(KindOf(*needed) == ControlKind::Switch || unsetNumber) << control.key;
        } else {
            EXPECT_TRUE(control.needs.starts_with("--")) << control.key << " needs " << control.needs;
        }
    }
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

// A row that lacks the renderer's option or the link key says so (the
// page's element: tests/web/link.test.mjs); one that says so lacks it.
TEST(Controls, HaveAnOptionAndALinkKeyUnlessTheirRowSaysNot)
{
    for (const Control& control : Controls) {
        EXPECT_EQ(control.option.empty(), control.withoutOption) << control.key;
        EXPECT_EQ(control.linkKey.empty(), control.withoutLinkKey) << control.key;
        // The renderer refuses it by its option where no picture is written.
        EXPECT_TRUE(!control.onlyDrawn || !control.option.empty()) << control.key;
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

// The ray's heights are exactly those the tracer takes, at every picture
// height; the spots' mode indices those the spot draws; the enlargements
// those a picture is enlarged by.
TEST(Controls, RangesAreWhatTheCoreTakes)
{
    for (const std::int32_t picture : {4, 100, 150, 151, 1000}) {
        for (std::int32_t h = -1; h <= picture / 2 + 1; ++h)
            EXPECT_EQ(Offers(RayControl, h, picture), RayHeightFits(h, picture)) << h << " at " << picture;
    }
    for (std::int32_t n = TemControl.range.min; n <= TemControl.range.max; ++n)
        EXPECT_NO_THROW(Hermite(n, 0.5));
    EXPECT_THROW(Hermite(TemControl.range.max + 1, 0.5), std::invalid_argument);
    for (std::int32_t n = -1; n <= 9; ++n)
        EXPECT_EQ(Offers(ScaleControl, n), IsEnlargeFactor(n)) << n;
    EXPECT_EQ(ChoicesText(ScaleControl), "1, 2 or 4");
    EXPECT_EQ(ChoicesText(ShiftControl), "-14 to 14");
    // The reflections the renderer's --bounces takes: 1 to 1000, 40 at the start.
    ResonatorModel model = MakeModel(Settings(75, 75, 0));
    for (const std::int32_t n : {BouncesControl.range.min - 1, BouncesControl.range.max + 1})
        EXPECT_THROW(TraceRay(model, 20, n), std::invalid_argument) << n;
    EXPECT_EQ(TraceRay(model, 20, BouncesControl.range.max).reflections, 1000);
    EXPECT_EQ(TraceRay(model, 20, BouncesControl.range.min).reflections, 1);
    EXPECT_EQ(BouncesControl.range.start, 40);
}

// The one rule for a number in a link and on the command line.
TEST(Controls, WholeNumbers)
{
    const struct {
        std::string_view text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"30", 30},
        {"0000000030", 30},
        {"000000000000000000000000000001", 1},
        {"+1", 1},
        {"-0", 0},
        {"-14", -14},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e2", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumber(c.text), c.number) << c.text;
}

TEST(Controls, Pairs)
{
    const struct {
        std::string_view text;
        std::optional<TemIndices> pair;
    } cases[] = {
        {"1,0", TemIndices{1, 0}}, {"+1,0", TemIndices{1, 0}}, {"01,03", TemIndices{1, 3}}, {"-0,0", TemIndices{0, 0}},
        {"4,0", std::nullopt},     {"1", std::nullopt},        {"1,", std::nullopt},        {",1", std::nullopt},
        {"1,0,0", std::nullopt},   {"-1,0", std::nullopt},     {" 1,0", std::nullopt},      {"1;0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePair(TemControl, c.text), c.pair) << c.text;
}

TEST(ResonatorInputs, DifferInAnyField)
{
    const ResonatorInputs start;
    EXPECT_EQ(start, ResonatorInputs{});
    ResonatorInputs changed;
    changed.RightFlat = true;
    EXPECT_NE(start, changed);
    // Back to the start values, so that the height alone makes the difference.
    changed = start;
    changed.PictureHeight += 2;
    EXPECT_NE(start, changed);
}

} // namespace
