#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a file, creating it or replacing an existing one. The file
// is written beside the target under a temporary name and moved over it only
// when complete, so a failed save leaves any existing file as it was. Saving
// through a link replaces the file it points to.
// Throws Exception: "Cannot create file <name>" or "Stream write error".
void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// Writes the picture as a BMP file the same way.
void SavePicture(const Picture& picture, const std::string& fileName);
