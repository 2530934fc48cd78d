/*
 * Finds rows of the Controls table, checks and parses the numbers given for them, and moves their
 * values in and out of a Setup. Text passes through WholeNumber and then Offers, which takes its
 * limits from RangeAt; ParsePair does both for each half of a pair. ValueOf and SetValue reach the
 * Setup through the row's member pointer, so a new control of an existing kind needs no code here.
 * SetValue checks no range, so a number has to pass Offers before it. Nothing here keeps state.
 */
#include "model/controls.h"

#include "words/listing.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

const Control& ControlNamed(const std::string_view key)
{
    for (const Control& control : Controls) {
        if (control.key == key)
            return control;
    }
    throw std::out_of_range("no control named \"" + std::string(key) + "\"");
}

const Control* ControlOfLinkKey(const std::string_view linkKey)
{
    // A control left out of the link has an empty link key, so an empty search would otherwise
    // find that control.
    if (linkKey.empty())
        return nullptr;
    for (const Control& control : Controls) {
        if (control.linkKey == linkKey)
            return &control;
    }
    return nullptr;
}

SliderRange RangeAt(const Control& control, const std::int32_t pictureHeight)
{
    SliderRange range = control.range;
    if (control.belowHalfHeight)
        range.max = (pictureHeight - 1) / 2;
    return range;
}

bool Offers(const Control& control, const std::int32_t n, const std::int32_t pictureHeight)
{
    const SliderRange range = RangeAt(control, pictureHeight);
    if (n < range.min || n > range.max)
        return false;
    if (control.choices.empty())
        return true;
    for (const std::int32_t choice : control.choices) {
        if (choice == n)
            return true;
    }
    return false;
}

std::optional<std::int32_t> WholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a sign of its own, which would make "+-1" or "--1" a number.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // Read as 64 bits so that the digits of -2147483648, one too large for a positive 32-bit
    // number, survive until the sign is applied. Digits too many even for 64 bits make from_chars
    // report an error.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end means something followed the digits, as in "12a".
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<TemIndices> ParsePair(const Control& control, const std::string_view text)
{
    // Only the first comma splits, so "1,2,3" leaves "2,3" as the second half, which WholeNumber
    // refuses, as it does the empty half of "3,".
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int32_t> m = WholeNumber(text.substr(0, comma));
    const std::optional<std::int32_t> n = WholeNumber(text.substr(comma + 1));
    if (!m || !n || !Offers(control, *m) || !Offers(control, *n))
        return std::nullopt;
    return TemIndices{*m, *n};
}

ControlValue ValueOf(const Setup& setup, const Control& control)
{
    // std::visit picks the overload by the type of the member pointer; a type added to
    // ControlMember will not compile until it has one here and in SetValue's Writer.
    struct Reader {
        const Setup& setup;
        ControlValue operator()(bool Setup::*member) const { return {setup.*member ? 1 : 0}; }
        ControlValue operator()(std::int32_t Setup::*member) const { return {setup.*member}; }
        ControlValue operator()(std::optional<std::int32_t> Setup::*member) const { return {setup.*member}; }
        ControlValue operator()(TemIndices Setup::*member) const { return {(setup.*member).m, (setup.*member).n}; }
    };
    return std::visit(Reader{setup}, control.member);
}

void SetValue(Setup& setup, const Control& control, const ControlValue& value)
{
    struct Writer {
        Setup& setup;
        const ControlValue& value;
        // Only an optional number can be unset; for the other kinds a missing value is written as
        // off or 0.
        void operator()(bool Setup::*member) const { setup.*member = value.first.value_or(0) != 0; }
        void operator()(std::int32_t Setup::*member) const { setup.*member = value.first.value_or(0); }
        void operator()(std::optional<std::int32_t> Setup::*member) const { setup.*member = value.first; }
        void operator()(TemIndices Setup::*member) const
        {
            setup.*member = TemIndices{value.first.value_or(0), value.second};
        }
    };
    std::visit(Writer{setup, value}, control.member);
}

bool IsSet(const Setup& setup, const Control& control)
{
    // Nothing and 0 compare as different, so an optional number that starts unset counts as set
    // once it holds 0.
    return ValueOf(setup, control) != ValueOf(Setup{}, control);
}

const Control* NeededControl(const Control& control)
{
    for (const Control& other : Controls) {
        if (!control.needs.empty() && other.key == control.needs)
            return &other;
    }
    return nullptr;
}

std::string ChoicesText(const Control& control)
{
    // The top of the range is the one for the designed height, as no picture height is known here.
    if (control.choices.empty())
        return std::to_string(control.range.min) + " to " + std::to_string(control.range.max);
    std::vector<std::string> items;
    for (const std::int32_t choice : control.choices)
        items.push_back(std::to_string(choice));
    return Listed(items);
}
