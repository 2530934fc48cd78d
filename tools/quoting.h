// The renderer's messages on standard error, which may quote the user's input.
#pragma once

#include <string>

// The text with every control character, every bidirectional control, the
// line and paragraph separators and every byte that is not UTF-8 written as
// an escape (\n, \t, \r, \x1b, \u0085, \u202e, \u2028), so that quoted input
// can neither break an error message into lines, nor reorder it, nor reach
// the terminal as a command.
std::string Escaped(const std::string& text);

// One line on standard error, whatever the message quotes.
void Complain(const std::string& message);
