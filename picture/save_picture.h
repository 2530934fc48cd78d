#pragma once

#include "picture/picture.h"

#include <string>

// Writes the picture as a BMP file, creating it or replacing an existing one.
// The file is written beside the target under a temporary name and moved over
// it only when complete, so a failed save leaves any existing file as it was.
// Throws Exception: "Cannot create file <name>" or "Stream write error".
void SavePicture(const Picture& picture, const std::string& fileName);
