// Text for the SVG documents the core writes.
#pragma once

#include <string>
#include <string_view>

// Character data or an attribute value with &, <, > and " written as entities.
std::string EscapeXml(std::string_view text);
