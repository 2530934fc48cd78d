// Every control of the program, declared once: the window, the renderer's
// options, the page's controls and its link all read this table.
#pragma once

#include "model/field_motion.h"
#include "model/ray.h"
#include "model/settings.h"
#include "model/spot.h"

#include <array>
#include <cstdint>
#include <string_view>

enum class ControlKind : std::int32_t {
    Number, // a whole number within its range
    Switch, // on or off; off at the start
    Pair,   // two whole numbers "M,N", each within the range
};

struct Control {
    // The control's name in the page's setup and the core's typed boundary.
    std::string_view key;
    ControlKind kind = ControlKind::Switch;
    // A switch: 0 to 1, starting at 0.
    SliderRange range{0, 1, 0};
    // The renderer's option ("--left"); empty where it has none.
    std::string_view option;
    // The key in the page's link ("left-flat").
    std::string_view linkKey;
    // The catalogue key of its caption.
    std::string_view caption;
    // Always written into the link, even at its start value.
    bool inEveryLink = false;
};

// The traced ray's start height in pixels above the axis at the designed
// size: below half the picture's height, which is the mirrors' aperture.
inline constexpr SliderRange RayHeights{1, DesignedPictureHeight / 2 - 1, 20};
// Each index of the spots' mode TEM m,n.
inline constexpr SliderRange TemIndexRange{0, MaxTemIndex, 0};

inline constexpr Control LeftRadiusControl{"left", ControlKind::Number,  RadiusSlider, "--left",
                                           "left", "window.left_radius", true};
inline constexpr Control RightRadiusControl{"right", ControlKind::Number,   RadiusSlider, "--right",
                                            "right", "window.right_radius", true};
inline constexpr Control ShiftControl{"shift", ControlKind::Number,     ShiftSlider, "--shift",
                                      "shift", "window.right_position", true};
inline constexpr Control LeftFlatControl{"leftFlat",    ControlKind::Switch, {0, 1, 0},
                                         "--left-flat", "left-flat",         "window.flat"};
inline constexpr Control RightFlatControl{"rightFlat",    ControlKind::Switch, {0, 1, 0},
                                          "--right-flat", "right-flat",        "window.flat"};
inline constexpr Control FieldControl{"field", ControlKind::Switch, {0, 1, 0}, "--field", "field", "window.draw_field"};
// A frame of the field: in the link only where one is named.
inline constexpr Control PhaseControl{"phase", ControlKind::Number, PhaseSlider, "--phase", "phase", "page.phase"};
// The waves in motion: the renderer writes motion as frames instead.
inline constexpr Control WaveControl{"wave", ControlKind::Switch, {0, 1, 0}, "", "wave", "page.wave"};
inline constexpr Control BeamControl{"beam", ControlKind::Switch, {0, 1, 0}, "--beam", "beam", "page.beam"};
// The ray drawn over the picture, from its start height: in the link only
// where one is drawn.
inline constexpr Control RayControl{"ray", ControlKind::Number, RayHeights, "--ray", "ray", "ray.trace"};
// The ray's reflections: in the link only where a ray is drawn and they
// are not the start's.
inline constexpr Control BouncesControl{"bounces",   ControlKind::Number, {1, MaxRayBounces, DefaultRayBounces},
                                        "--bounces", "bounces",           "ray.bounces"};
// The spots' mode; 0,0 is not written into the link.
inline constexpr Control TemControl{"tem", ControlKind::Pair, TemIndexRange, "--tem", "tem", "spot.tem"};
// The mode's further numbers unfolded on the page.
inline constexpr Control MoreControl{"more", ControlKind::Switch, {0, 1, 0}, "", "more", "mode.more"};

// The controls in the order of LinkKeyOrder.
inline constexpr std::array<Control, 13> Controls{
    LeftRadiusControl, RightRadiusControl, ShiftControl, LeftFlatControl, RightFlatControl, FieldControl, PhaseControl,
    WaveControl,       BeamControl,        RayControl,   BouncesControl,  TemControl,       MoreControl,
};

// The order in which the link writes its keys: left, right and shift always,
// the others where set. A key at its default is left out, but read if given.
inline constexpr std::array<std::string_view, 14> LinkKeyOrder{
    "left", "right", "shift", "left-flat", "right-flat", "field", "phase",
    "wave", "beam",  "ray",   "bounces",   "tem",        "more",  "lang",
};

// The control named `key`; throws std::out_of_range for an unknown one.
const Control& ControlNamed(std::string_view key);

// The control whose link key is `linkKey`; nullptr where the link key
// belongs to no control of this table (such as "lang").
const Control* ControlOfLinkKey(std::string_view linkKey);
