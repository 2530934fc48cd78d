/*
 * Moves the setup between C++ and the page's JavaScript objects, with the Controls table supplying
 * the key, kind and range of each value, so that no control is named here. Reading checks each
 * value in one PageValueOf and stores it with SetValue; writing takes ValueOf's result through the
 * other PageValueOf. ControlValue is the form in between: a number or a switch as 0 or 1 sits in
 * its first part, which is empty when unset, and a pair fills both parts.
 */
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

// Throws a JavaScript error of the class named by `error`, with a message such as "setup.phase is
// missing". Callers rely on it not returning: the code after each check takes the value as good.
[[noreturn]] void Refuse(const char* error, const Control& control, const std::string_view why)
{
    val::global(error).new_("setup." + std::string(control.key) + " " + std::string(why)).throw_();
}

std::int32_t OfferedNumber(const val& value, const Control& control)
{
    if (!value.isNumber())
        Refuse("TypeError", control, "is not a number");
    const double number = value.as<double>();
    // NaN ends here too, as it is unequal to itself; an infinity equals its floor and is refused
    // by the range below.
    if (number != std::floor(number))
        Refuse("TypeError", control, "is not a whole number");
    // The range is tested before the cast, since converting a double that does not fit an int32 is
    // undefined in C++.
    if (number < control.range.min || number > control.range.max || !Offers(control, static_cast<std::int32_t>(number)))
        Refuse("RangeError", control, "is not one of its numbers, " + ChoicesText(control));
    return static_cast<std::int32_t>(number);
}

// A number the setup may leave unset (null on the page).
bool MayBeUnset(const Control& control)
{
    // The type of the member pointer decides, so a control can be unset exactly when its Setup
    // field is an optional number.
    return std::holds_alternative<std::optional<std::int32_t> Setup::*>(control.member);
}

ControlValue PageValueOf(const val& setup, const Control& control)
{
    const val value = setup[std::string(control.key)];
    // Null is not undefined and goes on to the kind's own check, where it passes just for a number
    // that may be unset.
    if (value.isUndefined())
        Refuse("TypeError", control, "is missing");
    switch (KindOf(control)) {
    case ControlKind::Switch:
        if (value.typeOf().as<std::string>() != "boolean")
            Refuse("TypeError", control, "is not a boolean");
        return {value.as<bool>() ? 1 : 0};
    case ControlKind::Number:
        if (value.isNull() && MayBeUnset(control))
            return {};
        return {OfferedNumber(value, control)};
    case ControlKind::Pair:
        break;
    }
    if (!value.isArray() || value["length"].as<std::int32_t>() != 2)
        Refuse("TypeError", control, "is not a pair [m, n]");
    // Both parts are held to the same range and choices; [2, 3] gives 2 as first and 3 as second.
    return {OfferedNumber(value[0], control), OfferedNumber(value[1], control)};
}

val PageValueOf(const Setup& setup, const Control& control)
{
    const ControlValue value = ValueOf(setup, control);
    switch (KindOf(control)) {
    case ControlKind::Switch:
        return val(value.first.value_or(0) != 0);
    case ControlKind::Number:
        return value.first ? val(*value.first) : val::null();
    case ControlKind::Pair:
        break;
    }
    val pair = val::array();
    pair.call<void>("push", value.first.value_or(0));
    pair.call<void>("push", value.second);
    return pair;
}

} // namespace

Setup SetupFromPage(const val& setup)
{
    if (setup.isNull() || setup.typeOf().as<std::string>() != "object")
        val::global("TypeError").new_(std::string("the setup is not an object")).throw_();
    // Filled apart from any window and in the table's order, so the first control at fault is the
    // one the error names.
    Setup taken;
    for (const Control& control : Controls)
        SetValue(taken, control, PageValueOf(setup, control));
    return taken;
}

val PageSetupOf(const Setup& setup, const bool linkedOnly)
{
    val page = val::object();
    for (const Control& control : Controls) {
        if (!linkedOnly || !control.linkKey.empty())
            page.set(std::string(control.key), PageValueOf(setup, control));
    }
    return page;
}

void SetSetup(PageWindow& window, const val& setup)
{
    // The argument is complete before TakeSetup starts, so an error leaves the window untouched.
    TakeSetup(window, SetupFromPage(setup));
}

val SetupHeld(const PageWindow& window)
{
    return PageSetupOf(window.setup);
}

val ControlsTable(const PageWindow&)
{
    val controls = val::array();
    for (const Control& control : Controls) {
        val row = val::object();
        // Text crosses as std::string, which embind turns into a JavaScript string.
        row.set("key", std::string(control.key));
        row.set("kind", std::string(KindName(KindOf(control))));
        row.set("min", control.range.min);
        row.set("max", control.range.max);
        row.set("start", control.range.start);
        row.set("linkKey", std::string(control.linkKey));
        row.set("caption", std::string(control.caption.Name()));
        row.set("inEveryLink", InEveryLink(control));
        row.set("unset", MayBeUnset(control));
        row.set("needs", std::string(control.needs));
        row.set("element", !control.withoutElement);
        val choices = val::array();
        for (const std::int32_t choice : control.choices)
            choices.call<void>("push", choice);
        row.set("choices", choices);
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
