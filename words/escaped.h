// Quoted input made safe to show: in an error line, in a note on the page.
#pragma once

#include <string>

// The text with every control character, every bidirectional control, the
// line and paragraph separators and every byte that is not UTF-8 written as
// an escape (\n, \t, \r, \x1b, \u0085, \u202e, \u2028), so that quoted input
// can neither break a message into lines, nor reorder it, nor reach a
// terminal as a command.
std::string Escaped(const std::string& text);
