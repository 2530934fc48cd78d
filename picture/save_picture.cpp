#include "picture/save_picture.h"

#include "picture/bmp.h"
#include "picture/exception.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <csignal>
#include <random>
#include <pthread.h>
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

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name stands for: links are followed, dangling ones too, so that
// saving through a link always writes the file it names and keeps the link, as
// writing to it from the shell would. In a sticky folder that anyone may write
// to (/tmp), a link is followed only if it belongs to the user or to the
// folder's owner, as the kernel's own rule for such folders has it, so nobody
// can plant a link there that steers the save onto another file.
std::string ResolveLink(const std::string& fileName)
{
    constexpr int MaxLinks = 40;
    std::string path = fileName;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        const std::string folder = FolderOf(path);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0)
            CannotCreate(fileName);
        const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            CannotCreate(fileName);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0)
            CannotCreate(fileName);
        const std::string to(target, static_cast<std::size_t>(n));
        path = !to.empty() && to.front() == '/' ? to : folder + "/" + to;
    }
    CannotCreate(fileName);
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

// A device or named pipe, written in place: the picture goes to whatever
// reads it. A pipe whose reader has gone makes the write fail instead of
// raising SIGPIPE, which would end the whole program: the signal is held back
// for this thread while writing, and one it raised is taken off again.
void WriteInPlace(const std::vector<std::uint8_t>& bytes, const std::string& target,
                  const std::string& fileName)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        CannotCreate(fileName);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);

    const bool written = WriteAll(fd, bytes);
    const int writeError = written ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (writeError == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!written || !closed)
        throw Exception("Stream write error");
}

} // namespace

void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    if (fileName.empty())
        CannotCreate(fileName);
    const std::string target = ResolveLink(fileName);

    // An existing file keeps its permissions and owner. A folder or a file
    // without any write bit (read-only) is not replaced.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        CannotCreate(fileName);
    if (exists && (S_ISDIR(existing.st_mode) || (existing.st_mode & 0222) == 0
                   || ::access(target.c_str(), W_OK) != 0))
        CannotCreate(fileName);
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInPlace(bytes, target, fileName);
        return;
    }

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
