// The page's setup as it crosses into the core: the page's setup object (the
// one its link reads and writes), read control by control from the table of
// controls, and the table itself as the page reads it.
#pragma once

#include "web/page_window.h"

#include <emscripten/val.h>

// Reads every control of the table from the page's setup object by its key:
// a switch as a boolean, a number as a whole number the control offers (or
// null where the setup may leave it unset: phase, ray), a pair as [m, n],
// each offered. Keys not in the table (lang) are the page's own. A control
// missing or of the wrong kind throws a TypeError naming it, a number not
// offered a RangeError.
Setup SetupFromPage(const emscripten::val& setup);

// The setup as the page's setup object, every control by its key as
// SetupFromPage reads it, or only those the link names.
emscripten::val PageSetupOf(const Setup& setup, bool linkedOnly = false);

// Takes the page's setup object (SetupFromPage); a setup refused changes
// nothing.
void SetSetup(PageWindow& window, const emscripten::val& setup);

// The setup as the window holds it, as SetSetup takes it.
emscripten::val SetupHeld(const PageWindow& window);

// The table of controls: { controls: [{ key, kind ("number", "switch" or
// "pair"), min, max, start, linkKey (empty: not in the link), caption,
// inEveryLink, unset (a number that may be null: none set), needs, element
// (whether the page has one), choices (empty: the whole range) }], linkOrder:
// the link's keys in their order }.
emscripten::val ControlsTable(const PageWindow& window);
