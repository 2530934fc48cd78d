/*
 * Searches the constant Controls table from front to back and hands out its own entries, not
 * copies, so the results stay valid for the whole run.
 */
#include "model/controls.h"

#include <stdexcept>
#include <string>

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
    for (const Control& control : Controls) {
        if (control.linkKey == linkKey)
            return &control;
    }
    return nullptr;
}
