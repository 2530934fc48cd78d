#include "web/page_setup.h"

#include "model/controls.h"

#include <array>
#include <cmath>
#include <string>

using emscripten::val;

namespace {

std::string_view KindName(const ControlKind kind)
{
    switch (kind) {
    case ControlKind::Number:
        return "number";
    case ControlKind::Pair:
        return "pair";
    case ControlKind::Switch:
        break;
    }
    return "switch";
}

[[noreturn]] void Refuse(const char* error, const Control& control, const std::string_view why)
{
    val::global(error).new_("setup." + std::string(control.key) + " " + std::string(why)).throw_();
}

// One control's value as the page gave it.
struct ControlValue {
    bool none = false;
    std::int32_t number = 0;
    TemIndices pair;
};

std::int32_t WholeNumber(const val& value, const Control& control)
{
    if (!value.isNumber())
        Refuse("TypeError", control, "is not a number");
    const double number = value.as<double>();
    if (number != std::floor(number))
        Refuse("TypeError", control, "is not a whole number");
    if (number < control.range.min || number > control.range.max)
        Refuse("RangeError", control, "is out of its range");
    return static_cast<std::int32_t>(number);
}

// A number the link may leave out, null where it does.
bool MayBeNone(const Control& control)
{
    return control.kind == ControlKind::Number && !control.inEveryLink;
}

ControlValue ValueOf(const val& setup, const Control& control)
{
    const val value = setup[std::string(control.key)];
    if (value.isUndefined())
        Refuse("TypeError", control, "is missing");
    ControlValue read;
    switch (control.kind) {
    case ControlKind::Switch:
        if (value.typeOf().as<std::string>() != "boolean")
            Refuse("TypeError", control, "is not a boolean");
        read.number = value.as<bool>() ? 1 : 0;
        break;
    case ControlKind::Number:
        if (value.isNull() && MayBeNone(control))
            read.none = true;
        else
            read.number = WholeNumber(value, control);
        break;
    case ControlKind::Pair:
        if (!value.isArray() || value["length"].as<std::int32_t>() != 2)
            Refuse("TypeError", control, "is not a pair [m, n]");
        read.pair = {WholeNumber(value[0], control), WholeNumber(value[1], control)};
        break;
    }
    return read;
}

void Assign(PageWindow& window, const Control& control, const ControlValue& value)
{
    const std::string_view key = control.key;
    ResonatorInputs& inputs = window.controls;
    if (key == LeftRadiusControl.key)
        inputs.LeftSliderPosition = value.number;
    else if (key == RightRadiusControl.key)
        inputs.RightSliderPosition = value.number;
    else if (key == ShiftControl.key)
        inputs.MirrorShift = value.number;
    else if (key == LeftFlatControl.key)
        inputs.LeftFlat = value.number != 0;
    else if (key == RightFlatControl.key)
        inputs.RightFlat = value.number != 0;
    else if (key == FieldControl.key)
        window.field = value.number != 0;
    else if (key == PhaseControl.key)
        window.phase = value.none ? std::nullopt : std::optional(value.number);
    else if (key == WaveControl.key)
        window.wave = value.number != 0;
    else if (key == BeamControl.key)
        window.teaching.beam = value.number != 0;
    else if (key == RayControl.key)
        window.teaching.ray = value.none ? 0 : value.number;
    else if (key == TemControl.key)
        window.tem = value.pair;
    else if (key == MoreControl.key)
        window.more = value.number != 0;
}

val ValueIn(const PageWindow& window, const Control& control)
{
    const std::string_view key = control.key;
    const ResonatorInputs& inputs = window.controls;
    if (key == LeftRadiusControl.key)
        return val(inputs.LeftSliderPosition);
    if (key == RightRadiusControl.key)
        return val(inputs.RightSliderPosition);
    if (key == ShiftControl.key)
        return val(inputs.MirrorShift);
    if (key == LeftFlatControl.key)
        return val(inputs.LeftFlat);
    if (key == RightFlatControl.key)
        return val(inputs.RightFlat);
    if (key == FieldControl.key)
        return val(window.field);
    if (key == PhaseControl.key)
        return window.phase ? val(*window.phase) : val::null();
    if (key == WaveControl.key)
        return val(window.wave);
    if (key == BeamControl.key)
        return val(window.teaching.beam);
    if (key == RayControl.key)
        return window.teaching.ray == 0 ? val::null() : val(window.teaching.ray);
    if (key == TemControl.key) {
        val pair = val::array();
        pair.call<void>("push", window.tem.m);
        pair.call<void>("push", window.tem.n);
        return pair;
    }
    if (key == MoreControl.key)
        return val(window.more);
    return val::undefined();
}

} // namespace

void SetSetup(PageWindow& window, const val& setup)
{
    if (setup.isNull() || setup.typeOf().as<std::string>() != "object")
        val::global("TypeError").new_(std::string("the setup is not an object")).throw_();
    std::array<ControlValue, Controls.size()> values;
    for (std::size_t n = 0; n < Controls.size(); ++n)
        values[n] = ValueOf(setup, Controls[n]);
    for (std::size_t n = 0; n < Controls.size(); ++n)
        Assign(window, Controls[n], values[n]);
}

val SetupOf(const PageWindow& window)
{
    val setup = val::object();
    for (const Control& control : Controls)
        setup.set(std::string(control.key), ValueIn(window, control));
    return setup;
}

val ControlsTable(const PageWindow&)
{
    val controls = val::array();
    for (const Control& control : Controls) {
        val row = val::object();
        row.set("key", std::string(control.key));
        row.set("kind", std::string(KindName(control.kind)));
        row.set("min", control.range.min);
        row.set("max", control.range.max);
        row.set("start", control.range.start);
        row.set("linkKey", std::string(control.linkKey));
        row.set("caption", std::string(control.caption));
        row.set("inEveryLink", control.inEveryLink);
        controls.call<void>("push", row);
    }
    val linkOrder = val::array();
    for (const std::string_view key : LinkKeyOrder)
        linkOrder.call<void>("push", std::string(key));
    val table = val::object();
    table.set("controls", controls);
    table.set("linkOrder", linkOrder);
    return table;
}
