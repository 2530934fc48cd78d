// Every control of the program, declared once: the window, the renderer's
// options, the page's controls and its link all walk this table, and each
// row binds the member of Setup that holds the control's value.
#pragma once

#include "model/field_motion.h"
#include "model/ray.h"
#include "model/settings.h"
#include "model/setup.h"
#include "model/spot.h"
#include "words/catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

enum class ControlKind : std::int32_t {
    Number, // a whole number within its range (or one of its choices)
    Switch, // on or off; off at the start
    Pair,   // two whole numbers "M,N", each within the range
};

// The member of Setup a control sets: a switch, a number that is always set,
// a number that may be unset (absent from the link), a pair.
using ControlMember
    = std::variant<bool Setup::*, std::int32_t Setup::*, std::optional<std::int32_t> Setup::*, TemIndices Setup::*>;

struct Control {
    // The control's name in the page's setup (data-control="key") and the
    // core's typed boundary.
    std::string_view key{};
    ControlMember member{};
    // A switch: 0 to 1, starting at 0.
    SliderRange range{0, 1, 0};
    // The renderer's option ("--left"); empty where it has none.
    std::string_view option{};
    // The key in the page's link ("left-flat"); empty where the link leaves
    // the control out.
    std::string_view linkKey{};
    // Its caption in the word catalogue.
    WordKey caption;
    // The switch (its key) that must be on for this control to count, or
    // the renderer's option it needs where that is none of the controls
    // ("--spot").
    std::string_view needs{};
    // Where only some numbers of the range are offered; empty: all of them.
    std::span<const std::int32_t> choices{};
    // The range's top follows the picture's height, staying below half of it
    // (the mirrors' aperture); `range` holds it at the designed height.
    bool belowHalfHeight = false;
    // Motion, not started by a link where the user asks for reduced motion.
    bool moves = false;
    // It changes nothing but the picture written, so the renderer refuses it
    // where no picture is written (--info alone).
    bool onlyDrawn = false;
    // A front end that has no use for the control, said outright: a row
    // without a renderer's option, a link key or an element on the page
    // that does not say so here fails a test, as one that says so and has it.
    bool withoutOption = false;
    bool withoutLinkKey = false;
    bool withoutElement = false;
};

// The traced ray's start height in pixels above the axis at the designed
// size: below half the picture's height, which is the mirrors' aperture.
inline constexpr SliderRange RayHeights{1, DesignedPictureHeight / 2 - 1, 20};
// Each index of the spots' mode TEM m,n.
inline constexpr SliderRange TemIndexRange{0, MaxTemIndex, 0};
inline constexpr SliderRange EnlargeRange{EnlargeFactors.front(), EnlargeFactors.back(), EnlargeFactors.front()};

inline constexpr Control LeftRadiusControl{.key = "left",
                                           .member = &Setup::left,
                                           .range = RadiusSlider,
                                           .option = "--left",
                                           .linkKey = "left",
                                           .caption = "window.left_radius"};
inline constexpr Control RightRadiusControl{.key = "right",
                                            .member = &Setup::right,
                                            .range = RadiusSlider,
                                            .option = "--right",
                                            .linkKey = "right",
                                            .caption = "window.right_radius"};
inline constexpr Control ShiftControl{.key = "shift",
                                      .member = &Setup::shift,
                                      .range = ShiftSlider,
                                      .option = "--shift",
                                      .linkKey = "shift",
                                      .caption = "window.right_position"};
inline constexpr Control LeftFlatControl{.key = "leftFlat",
                                         .member = &Setup::leftFlat,
                                         .option = "--left-flat",
                                         .linkKey = "left-flat",
                                         .caption = "window.flat"};
inline constexpr Control RightFlatControl{.key = "rightFlat",
                                          .member = &Setup::rightFlat,
                                          .option = "--right-flat",
                                          .linkKey = "right-flat",
                                          .caption = "window.flat"};
inline constexpr Control FieldControl{.key = "field",
                                      .member = &Setup::field,
                                      .option = "--field",
                                      .linkKey = "field",
                                      .caption = "window.draw_field",
                                      .onlyDrawn = true};
// A frame of the field: in the link only where one is named.
inline constexpr Control PhaseControl{.key = "phase",
                                      .member = &Setup::phase,
                                      .range = PhaseSlider,
                                      .option = "--phase",
                                      .linkKey = "phase",
                                      .caption = "page.phase",
                                      .needs = "field"};
// The waves in motion: the renderer writes motion as frames instead.
inline constexpr Control WaveControl{.key = "wave",
                                     .member = &Setup::wave,
                                     .linkKey = "wave",
                                     .caption = "page.wave",
                                     .needs = "field",
                                     .moves = true,
                                     .withoutOption = true};
inline constexpr Control BeamControl{.key = "beam",
                                     .member = &Setup::beam,
                                     .option = "--beam",
                                     .linkKey = "beam",
                                     .caption = "page.beam",
                                     .onlyDrawn = true};
// The ray drawn over the picture, from its start height: in the link only
// where one is drawn.
inline constexpr Control RayControl{.key = "ray",
                                    .member = &Setup::ray,
                                    .range = RayHeights,
                                    .option = "--ray",
                                    .linkKey = "ray",
                                    .caption = "ray.trace",
                                    .belowHalfHeight = true};
// The ray's reflections: in the link only with a ray, where they are not
// the start's.
inline constexpr Control BouncesControl{.key = "bounces",
                                        .member = &Setup::bounces,
                                        .range = {1, MaxRayBounces, DefaultRayBounces},
                                        .option = "--bounces",
                                        .linkKey = "bounces",
                                        .caption = "ray.bounces",
                                        .needs = "ray"};
// The spots' mode; 0,0 is not written into the link. The renderer draws a
// mode only as a mirror's spot.
inline constexpr Control TemControl{.key = "tem",
                                    .member = &Setup::tem,
                                    .range = TemIndexRange,
                                    .option = "--tem",
                                    .linkKey = "tem",
                                    .caption = "spot.tem",
                                    .needs = "--spot"};
// The mode's further numbers unfolded on the page.
inline constexpr Control MoreControl{
    .key = "more", .member = &Setup::more, .linkKey = "more", .caption = "mode.more", .withoutOption = true};
// The enlargement of the picture the page saves as PNG; not part of what the
// link names.
inline constexpr Control ScaleControl{.key = "scale",
                                      .member = &Setup::scale,
                                      .range = EnlargeRange,
                                      .caption = "page.png_scale",
                                      .choices = EnlargeFactors,
                                      .withoutOption = true,
                                      .withoutLinkKey = true};

// The light between the mirrors in place of the field, and the flash after
// a number of round trips (the lowest-loss mode where none is named, which
// the link leaves out).
inline constexpr SliderRange RoundTripRange{0, MaxRoundTrips, 0};
inline constexpr Control LightControl{.key = "light",
                                      .member = &Setup::light,
                                      .option = "--light",
                                      .linkKey = "light",
                                      .caption = "page.light",
                                      .onlyDrawn = true};
inline constexpr Control TripsControl{.key = "trips",
                                      .member = &Setup::trips,
                                      .range = RoundTripRange,
                                      .option = "--trips",
                                      .linkKey = "trips",
                                      .caption = "page.trips",
                                      .needs = "light"};

// The controls in the order of LinkKeyOrder.
inline constexpr std::array Controls{
    LeftRadiusControl, RightRadiusControl, ShiftControl, LeftFlatControl, RightFlatControl, FieldControl,
    PhaseControl,      WaveControl,        BeamControl,  RayControl,      BouncesControl,   TemControl,
    MoreControl,       ScaleControl,       LightControl, TripsControl,
};

// The order in which the link writes its keys: left, right and shift always,
// the others where set. A key at its default is left out, but read if given.
inline constexpr auto LinkKeyOrder = std::to_array<std::string_view>({
    "left",
    "right",
    "shift",
    "left-flat",
    "right-flat",
    "field",
    "phase",
    "wave",
    "beam",
    "ray",
    "bounces",
    "tem",
    "more",
    "light",
    "trips",
    "lang",
});

// The kind of value its member holds.
constexpr ControlKind KindOf(const Control& control)
{
    switch (control.member.index()) {
    case 0:
        return ControlKind::Switch;
    case 3:
        return ControlKind::Pair;
    default:
        return ControlKind::Number;
    }
}

// A number that is always set is in every link; the others where set.
constexpr bool InEveryLink(const Control& control)
{
    return !control.linkKey.empty() && std::holds_alternative<std::int32_t Setup::*>(control.member);
}

// The control named `key`; throws std::out_of_range for an unknown one.
const Control& ControlNamed(std::string_view key);

// The control whose link key is `linkKey`; nullptr where the link key
// belongs to no control of this table (such as "lang").
const Control* ControlOfLinkKey(std::string_view linkKey);

// The control's range on a picture of this height.
SliderRange RangeAt(const Control& control, std::int32_t pictureHeight);

// Whether n is one of the control's numbers: within its range at the picture
// height, one of its choices where it has them. The one range check of every
// front end.
bool Offers(const Control& control, std::int32_t n, std::int32_t pictureHeight = DesignedPictureHeight);

// The one rule for a number in a link or on the renderer's command line:
// decimal digits (leading zeros allowed) with one optional sign, as a 32-bit
// integer; nothing for anything else.
std::optional<std::int32_t> WholeNumber(std::string_view text);

// "M,N": two whole numbers by that rule, each offered by the control.
std::optional<TemIndices> ParsePair(const Control& control, std::string_view text);

// A control's value in a setup, as one type for every kind: a switch is 0 or
// 1, an unset number is nothing, a pair is its two numbers.
struct ControlValue {
    std::optional<std::int32_t> first;
    std::int32_t second = 0;

    bool operator==(const ControlValue&) const = default;
};
ControlValue ValueOf(const Setup& setup, const Control& control);
void SetValue(Setup& setup, const Control& control, const ControlValue& value);

// Whether the control is set otherwise than at the start.
bool IsSet(const Setup& setup, const Control& control);

// The control that `control` needs on (from its `needs`); nullptr where it
// needs none or what it needs is not a control.
const Control* NeededControl(const Control& control);

// The choices of a control as text, "1, 2 or 4"; a range "0 to 100".
std::string ChoicesText(const Control& control);
