// The renderer's messages on standard error, which may quote the user's input.
#pragma once

#include "words/escaped.h"

#include <string>

// One line on standard error, whatever the message quotes (Escaped).
void Complain(const std::string& message);
