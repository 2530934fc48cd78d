// Items joined as a sentence lists them: "a, b or c", "a and b".
#pragma once

#include <span>
#include <string>
#include <string_view>

std::string Listed(std::span<const std::string> items, std::string_view conjunction = "or");
