#include "picture/save_picture.h"

#include "picture/bmp.h"
#include "picture/exception.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void CannotCreate(const std::string& fileName)
{
    throw Exception("Cannot create file " + fileName);
}

[[noreturn]] void WriteFailed(const int fd, const std::string& tempName)
{
    ::close(fd);
    ::unlink(tempName.c_str());
    throw Exception("Stream write error");
}

// A link is followed, so that saving through it replaces the file it points to.
std::string ResolveLink(const std::string& fileName)
{
    struct stat st {};
    if (::lstat(fileName.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return fileName;
    char resolved[PATH_MAX];
    return ::realpath(fileName.c_str(), resolved) != nullptr ? std::string(resolved) : fileName;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new, empty file beside the target under a name nobody else uses. Its mode
// is 0666 less the umask, as for any file the user creates.
int CreateTemporary(const std::string& folder, std::string& tempName)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        tempName = folder + "/.feldvista-save-" + suffix;
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(const int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    if (fileName.empty())
        CannotCreate(fileName);
    const std::string target = ResolveLink(fileName);

    // An existing file keeps its permissions and owner. A folder, a device or a
    // file without any write bit (read-only) is not replaced.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0
                   || ::access(target.c_str(), W_OK) != 0))
        CannotCreate(fileName);
    if (!exists && errno != ENOENT)
        CannotCreate(fileName);

    std::string tempName;
    const int fd = CreateTemporary(FolderOf(target), tempName);
    if (fd < 0)
        CannotCreate(fileName);
    if (exists) {
        // Only root may hand the file back to its owner; for anyone else the
        // owner is already right.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        if (::fchmod(fd, existing.st_mode & 07777) != 0)
            WriteFailed(fd, tempName);
    }

    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        WriteFailed(fd, tempName);
    if (::close(fd) != 0) {
        ::unlink(tempName.c_str());
        throw Exception("Stream write error");
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        ::unlink(tempName.c_str());
        CannotCreate(fileName);
    }
}

void SavePicture(const Picture& picture, const std::string& fileName)
{
    SaveFile(EncodeBmp(picture), fileName);
}
