// Where the renderer's bytes go: a file, saved whole or not at all, or
// standard output; a failure is told on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The output name that stands for standard output.
inline const std::string StandardOutputName = "-";

// The name's extension in lower case, "" when it has none.
std::string Extension(const std::string& name);

// Whether everything written to standard output so far has arrived; if not,
// says so on standard error. error is the first error a write met, if any.
bool StandardOutputWritten(int error = 0);

// SaveFile; on a failure its message with the system's reason added, else "".
std::string SaveError(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// The bytes to the file named, or to standard output for StandardOutputName.
// Returns whether they were written; a failure has been told.
bool Write(const std::vector<std::uint8_t>& bytes, const std::string& output);
