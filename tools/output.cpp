/*
 * Delivers finished bytes to a file or to standard output and turns failures into messages. Both
 * routes report through Complain and return whether the bytes arrived, so a caller need not print
 * an error again.
 */
#include "tools/output.h"

#include "picture/exception.h"
#include "picture/save_picture.h"
#include "tools/quoting.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool WriteToStandardOutput(const std::vector<std::uint8_t>& bytes)
{
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return StandardOutputWritten(written ? 0 : errno);
}

bool Save(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    const std::string error = SaveError(bytes, fileName);
    if (!error.empty())
        Complain(error);
    return error.empty();
}

} // namespace

// The flush comes first because a buffered write may fail only when it is flushed.
bool StandardOutputWritten(int error)
{
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && error == 0 && !std::ferror(stdout))
        return true;
    // A failed flush leaves its reason in errno. If only the stream's error flag is set, the
    // reason of that earlier write is no longer known, and EIO stands in.
    if (error == 0)
        error = flushed ? EIO : errno;
    Complain("cannot write to standard output: "
             + (error == EPIPE ? "the reading end was closed (" + std::string(std::strerror(error)) + ")"
                               : std::string(std::strerror(error))));
    return false;
}

std::string SaveError(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    try {
        SaveFile(bytes, fileName);
    } catch (const Exception& e) {
        return std::string(e.what()) + (e.error != 0 ? ": " + std::string(std::strerror(e.error)) : "");
    }
    return {};
}

bool Write(const std::vector<std::uint8_t>& bytes, const std::string& output)
{
    return output == StandardOutputName ? WriteToStandardOutput(bytes) : Save(bytes, output);
}

std::string Extension(const std::string& name)
{
    // Stopping at a slash too keeps a directory's dot out: "a.b/c" gives "", "a/b.PNG" gives
    // "png".
    const auto dot = name.find_last_of("./");
    std::string extension = dot != std::string::npos && name[dot] == '.' ? name.substr(dot + 1) : std::string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}
