// The page's link through the core: the setup read from a link and written
// back, and the notes on what a link's reader passed over, in words. The
// setup crosses as a plain object with one field a linked control, named by
// its key in the table of controls: a switch true or false, a number (null
// where unset), a pair [m, n].
#include "model/controls.h"
#include "model/link.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>

namespace {

using emscripten::val;

val SetupValue(const Setup& setup)
{
    val object = val::object();
    for (const Control& control : Controls) {
        if (control.linkKey.empty())
            continue;
        const ControlValue value = ValueOf(setup, control);
        const std::string key(control.key);
        switch (KindOf(control)) {
        case ControlKind::Switch:
            object.set(key, value.first.value_or(0) != 0);
            break;
        case ControlKind::Number:
            object.set(key, value.first ? val(*value.first) : val::null());
            break;
        case ControlKind::Pair: {
            val pair = val::array();
            pair.call<void>("push", *value.first, value.second);
            object.set(key, pair);
            break;
        }
        }
    }
    return object;
}

// The linked controls of a page's setup; a field the object lacks (or the
// wrong type) fails the call.
Setup SetupFrom(const val& object)
{
    Setup setup;
    for (const Control& control : Controls) {
        if (control.linkKey.empty())
            continue;
        const val field = object[std::string(control.key)];
        if (field.isUndefined())
            throw std::invalid_argument("the setup lacks " + std::string(control.key));
        switch (KindOf(control)) {
        case ControlKind::Switch:
            SetValue(setup, control, {field.as<bool>() ? 1 : 0});
            break;
        case ControlKind::Number:
            SetValue(setup, control, {field.isNull() ? std::nullopt : std::optional(field.as<std::int32_t>())});
            break;
        case ControlKind::Pair:
            SetValue(setup, control, {field[0].as<std::int32_t>(), field[1].as<std::int32_t>()});
            break;
        }
    }
    return setup;
}

// { setup, lang } as the link names them.
val ReadLinkValue(const std::string& link, const bool still)
{
    const LinkReading reading = ReadLink(link, still);
    val result = val::object();
    result.set("setup", SetupValue(reading.setup));
    result.set("lang", reading.language);
    return result;
}

// What the reader passed over in a link, one sentence each in `language`.
val LinkNoteLines(const std::string& link, const bool still, const std::string& language)
{
    val lines = val::array();
    for (const std::string& line : NoteLines(ReadLink(link, still).notes, language))
        lines.call<void>("push", line);
    return lines;
}

std::string WriteLinkOf(const val& setup, const std::string& language)
{
    return WriteLink(SetupFrom(setup), language);
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_setup)
{
    emscripten::function("readLink", &ReadLinkValue);
    emscripten::function("linkNotes", &LinkNoteLines);
    emscripten::function("writeLink", &WriteLinkOf);
}
