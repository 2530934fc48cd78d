#include "picture/save_picture.h"

#include "picture/bmp.h"
#include "picture/exception.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of the save in progress, for RemoveUnfinishedSave. A
// signal handler may read it at any moment, so it is a fixed buffer that is
// filled before the flag is raised and the flag lowered before it changes.
char UnfinishedSave[PATH_MAX + 1];
volatile std::sig_atomic_t UnfinishedSaveExists = 0;

void RegisterTemporary(const std::string& tempName)
{
    if (tempName.size() >= sizeof UnfinishedSave)
        return;
    std::memcpy(UnfinishedSave, tempName.c_str(), tempName.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    UnfinishedSaveExists = 1;
}

void ForgetTemporary()
{
    UnfinishedSaveExists = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Holds back every signal while it lives: a handler that ends the program must
// not run between a step on the temporary file (creating, removing or renaming
// it) and the registry's update, or it would miss the file or remove its name
// once more, which may by then be somebody else's new file.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t old_;
};

void RemoveTemporary(const std::string& tempName)
{
    const SignalsBlocked blocked;
    ::unlink(tempName.c_str());
    ForgetTemporary();
}

[[noreturn]] void CannotCreate(const std::string& fileName, const int error)
{
    throw Exception("Cannot create file " + fileName, error);
}

[[noreturn]] void WriteFailed(const int fd, const std::string& tempName, const int error)
{
    ::close(fd);
    RemoveTemporary(tempName);
    throw Exception("Stream write error", error);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
            CannotCreate(fileName, errno);
        const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            CannotCreate(fileName, EACCES);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0)
            CannotCreate(fileName, errno);
        const std::string to(target, static_cast<std::size_t>(n));
        path = !to.empty() && to.front() == '/' ? to : folder + "/" + to;
    }
    CannotCreate(fileName, ELOOP);
}

// A new, empty file beside the target under a name nobody else uses: ".fv"
// and random letters and digits, as long as the target's own name from 5 to 9
// characters and ".fvXX" beside a shorter one, so that the temporary's path
// fits wherever the target's does (but for a name of 1 to 4 characters at the
// very edge of the path limit). Its mode is 0666 less the umask, as for any
// file the user creates. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& tempName)
{
    static constexpr char Prefix[] = ".fv";
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = std::clamp<std::size_t>(BaseNameOf(target).size(), 5, 9);
    const std::string folder = FolderOf(target);
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Prefix;
        while (name.size() < length)
            name += Letters[letter(random)];
        tempName = folder + "/" + name;
        int fd = -1;
        int error = 0;
        {
            const SignalsBlocked blocked;
            fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = errno;
            if (fd >= 0)
                RegisterTemporary(tempName);
        }
        errno = error;
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Returns 0, or the error number of the failed write.
int WriteAll(const int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

void SaveFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    if (fileName.empty())
        CannotCreate(fileName, ENOENT);
    const std::string target = ResolveLink(fileName);

    // An existing file keeps its permissions and owner. A folder, a device or a
    // file without any write bit (read-only) is not replaced.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        CannotCreate(fileName, errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            CannotCreate(fileName, EISDIR);
        if (!S_ISREG(existing.st_mode))
            CannotCreate(fileName, ENOTSUP);
        if ((existing.st_mode & 0222) == 0)
            CannotCreate(fileName, EACCES);
        if (::access(target.c_str(), W_OK) != 0)
            CannotCreate(fileName, errno);
    }

    std::string tempName;
    const int fd = CreateTemporary(target, tempName);
    if (fd < 0)
        CannotCreate(fileName, errno);
    if (exists) {
        // Only root may hand the file back to its owner; for anyone else the
        // owner is already right.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        if (::fchmod(fd, existing.st_mode & 07777) != 0)
            WriteFailed(fd, tempName, errno);
    }

    if (const int error = WriteAll(fd, bytes); error != 0)
        WriteFailed(fd, tempName, error);
    if (::fsync(fd) != 0)
        WriteFailed(fd, tempName, errno);
    if (::close(fd) != 0) {
        const int error = errno;
        RemoveTemporary(tempName);
        throw Exception("Stream write error", error);
    }
    int renamed = 0;
    int error = 0;
    {
        const SignalsBlocked blocked;
        renamed = ::rename(tempName.c_str(), target.c_str());
        error = errno;
        if (renamed == 0)
            ForgetTemporary();
    }
    if (renamed != 0) {
        RemoveTemporary(tempName);
        CannotCreate(fileName, error);
    }
}

void SavePicture(const Picture& picture, const std::string& fileName)
{
    SaveFile(EncodeBmp(picture), fileName);
}

void RemoveUnfinishedSave()
{
    if (UnfinishedSaveExists != 0)
        ::unlink(UnfinishedSave);
}
