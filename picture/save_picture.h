#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a file, creating it or replacing an existing one. The file
// is written beside the target under a short temporary name and moved over it
// only when complete, so a failed save leaves any existing file as it was.
// Saving through a symbolic link writes the file the link names, also when
// that file does not exist yet, and keeps the link.
// Throws Exception: "Cannot create file <name>" or "Stream write error", with
// the system's error number in its error member.
void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// Writes the picture as a BMP file the same way.
void SavePicture(const Picture& picture, const std::string& fileName);

// Removes the temporary file of a save in progress, if there is one. Safe to
// call from a signal handler that ends the program, so that an interrupted
// save leaves nothing behind.
void RemoveUnfinishedSave();
