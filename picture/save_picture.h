#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a file, creating it or replacing an existing one. A regular
// file is written beside the target under a temporary name and moved over it
// only when complete, so a failed save leaves any existing file as it was. A
// device or named pipe cannot be replaced and is written in place. A symbolic
// link is followed, also a dangling one: the file it names is written.
// Throws Exception: "Cannot create file <name>" or "Stream write error".
void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// Writes the picture as a BMP file the same way.
void SavePicture(const Picture& picture, const std::string& fileName);
