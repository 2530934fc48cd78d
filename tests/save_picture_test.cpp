#include "support/files.h"
#include "support/scene_fixture.h"

#include "picture/bmp.h"
#include "picture/exception.h"
#include "picture/save_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> OldContent = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// Runs body in a child process and returns its exit status (or 128 + signal).
int InChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Failure {
    std::string message;
    int error = 0;
    bool operator==(const Failure&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Failure& f)
{
    return out << '"' << f.message << "\" error " << f.error << " (" << std::strerror(f.error) << ")";
}

// What SavePicture throws: its message and the system's error number.
Failure SaveError(const Picture& picture, const std::string& fileName)
{
    try {
        SavePicture(picture, fileName);
    } catch (const Exception& e) {
        return {e.what(), e.error};
    }
    return {};
}

// The message SavePicture throws, or "" when it succeeds. (Only tests that
// the WebAssembly build leaves out use it.)
[[maybe_unused]] std::string SaveMessage(const Picture& picture, const std::string& fileName)
{
    try {
        SavePicture(picture, fileName);
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

TEST(SavePicture, WritesTheBmpAndReplacesAnExistingFileWithoutAsking)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    const std::string name = folder.File("scene.bmp");
    WriteBytes(name, OldContent);
    ::chmod(name.c_str(), 0640);
    const std::vector<Colour> before = s.picture.Pixels();

    SavePicture(s.picture, name);
    const std::vector<std::uint8_t> first = ReadBytes(name);
    EXPECT_EQ(first, EncodeBmp(s.picture));
    EXPECT_EQ(first.size(), 267054u);
    SavePicture(s.picture, name);
    EXPECT_EQ(ReadBytes(name), first) << "saving twice gives the same file";
    EXPECT_EQ(s.picture.Pixels(), before) << "saving leaves the picture alone";
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"scene.bmp"}) << "no temporary file left";
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link is kept and the file it names is written, also when that file does
// not exist yet (a dangling link), as writing to the link from the shell would.
TEST(SavePicture, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    fs::create_directory(folder.Path() / "pictures");
    WriteBytes(folder.File("pictures/real.bmp"), OldContent);
    fs::create_symlink("pictures/real.bmp", folder.File("link.bmp"));
    fs::create_symlink("new.bmp", folder.File("pictures/dangling.bmp"));
    fs::create_symlink("pictures/dangling.bmp", folder.File("chain.bmp"));
    fs::create_symlink(folder.File("pictures/absolute.bmp"), folder.File("absolute.bmp"));

    const struct {
        const char* link;
        const char* file;
    } cases[] = {
        {"link.bmp", "pictures/real.bmp"},
        {"pictures/dangling.bmp", "pictures/new.bmp"}, // relative to the link's own folder
        {"chain.bmp", "pictures/new.bmp"},
        {"absolute.bmp", "pictures/absolute.bmp"},
    };
    for (const auto& c : cases) {
        SavePicture(s.picture, folder.File(c.link));
        EXPECT_TRUE(fs::is_symlink(folder.File(c.link))) << c.link;
        EXPECT_EQ(ReadBytes(folder.File(c.file)), EncodeBmp(s.picture)) << c.link;
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"absolute.bmp", "chain.bmp", "link.bmp", "pictures"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "pictures"), fs::directory_iterator()), 4);

    // A loop, or a link into a folder that does not exist, is an error, and
    // the link stays as it was.
    fs::create_symlink("loop.bmp", folder.File("loop.bmp"));
    fs::create_symlink("missing/x.bmp", folder.File("nowhere.bmp"));
    const struct {
        const char* link;
        int error;
    } failures[] = {{"loop.bmp", ELOOP}, {"nowhere.bmp", ENOENT}};
    for (const auto& f : failures) {
        const std::string name = folder.File(f.link);
        EXPECT_EQ(SaveError(s.picture, name), (Failure{"Cannot create file " + name, f.error})) << f.link;
        EXPECT_TRUE(fs::is_symlink(name)) << f.link;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

#if !defined(__EMSCRIPTEN__)
// (Node's file system under WebAssembly has no file owners.)

// In a sticky folder that anyone may write to, a link planted by somebody else
// is not followed: it could steer the save onto any file the user may write.
TEST(SavePicture, ForeignLinkInASharedStickyFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant a link of another user";
    TempFolder folder;
    const SceneState s = DrawnScene();
    const fs::path shared = folder.Path() / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string victim = folder.File("victim.bmp");
    WriteBytes(victim, OldContent);
    const std::string link = (shared / "picture.bmp").string();
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

    EXPECT_EQ(SaveError(s.picture, link), (Failure{"Cannot create file " + link, EACCES}));
    EXPECT_EQ(ReadBytes(victim), OldContent);
    // The user's own link there is followed.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    EXPECT_EQ(SaveMessage(s.picture, link), "");
    EXPECT_EQ(ReadBytes(victim), EncodeBmp(s.picture));
}
#endif

TEST(SavePicture, NamesThatCannotBeCreatedFailAndChangeNothing)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    fs::create_directory(folder.Path() / "sub");
    WriteBytes(folder.File("readonly.bmp"), OldContent);
    ::chmod(folder.File("readonly.bmp").c_str(), 0444);
    WriteBytes(folder.File("plain"), OldContent);

    const struct {
        std::string name;
        int error;
    } cases[] = {
        {folder.File("missing/x.bmp"), ENOENT}, {folder.File("sub"), EISDIR}, {folder.File("readonly.bmp"), EACCES},
        {folder.File("plain/x.bmp"), ENOTDIR},  {"/dev/null", ENOTSUP},       {"", ENOENT},
    };
    const std::vector<std::string> entries = folder.Entries();
    for (const auto& c : cases) {
        EXPECT_EQ(SaveError(s.picture, c.name), (Failure{"Cannot create file " + c.name, c.error}));
        EXPECT_EQ(folder.Entries(), entries) << c.name;
        EXPECT_TRUE(fs::is_empty(folder.Path() / "sub")) << c.name;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(ReadBytes(folder.File("readonly.bmp")), OldContent);
    EXPECT_EQ(ReadBytes(folder.File("plain")), OldContent);
}

TEST(SavePicture, FolderWithoutWriteRightFails)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    // The existing file itself may be written by anyone: only the folder refuses.
    const std::string existing = (locked / "old.bmp").string();
    WriteBytes(existing, OldContent);
    ::chmod(existing.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    ::chmod(folder.Path().c_str(), 0755);

    for (const std::string& name : {existing, (locked / "new.bmp").string()}) {
        // Root may write anywhere, so the save runs as an unprivileged user then.
        const int status = InChild([&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 3;
            return SaveError(s.picture, name) == Failure{"Cannot create file " + name, EACCES} ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << name;
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(ReadBytes(existing), OldContent);
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

TEST(SavePicture, DiskFullMidwayKeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    const std::string name = folder.File("field.bmp");
    WriteBytes(name, OldContent);

    // A file size limit below the BMP's size makes the write fail part way,
    // as a full disk would.
    const int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        return SaveError(s.picture, name) == Failure{"Stream write error", EFBIG} ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(name), OldContent);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"field.bmp"});
}

} // namespace

namespace {

#if !defined(__EMSCRIPTEN__)
// (Node's file system under WebAssembly has no signals or file size limits, and
// the page saves no files by path.)

// A signal that ends the program in the middle of the write removes the
// temporary file: here the file size limit's own signal, caught by a handler
// that does what the renderer's does on Ctrl-C, arrives part way through.
TEST(SavePicture, SignalHandlerRemovesTheUnfinishedTemporary)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    const std::string name = folder.File("field.bmp");
    WriteBytes(name, OldContent);
    const int status = InChild([&] {
        struct sigaction action {};
        action.sa_handler = [](const int signal) {
            RemoveUnfinishedSave();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        };
        sigaction(SIGXFSZ, &action, nullptr);
        const rlimit limit{100000, 100000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        SavePicture(s.picture, name);
        return 1;
    });
    EXPECT_EQ(status, 128 + SIGXFSZ);
    EXPECT_EQ(ReadBytes(name), OldContent);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"field.bmp"});

    // Once a save is over there is nothing to remove.
    SavePicture(s.picture, name);
    RemoveUnfinishedSave();
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"field.bmp"});
    EXPECT_EQ(ReadBytes(name), EncodeBmp(s.picture));
}

// A name that fits within the system's path limit can be saved: the
// temporary file's name beside it is no longer than the target's own.
TEST(SavePicture, NameAtThePathLimitCanBeSaved)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    for (const std::string base : {"a.bmp", "picture-of-the-field.bmp"}) {
        std::string path = folder.Path().string();
        const std::size_t room = PATH_MAX - 1 - base.size() - 1; // the folder's path, without the last slash
        while (path.size() < room) {
            const std::size_t part = std::min<std::size_t>(200, room - path.size() - 1);
            path += "/" + std::string(std::max<std::size_t>(part, 1), 'd');
            ASSERT_TRUE(fs::create_directory(path) || fs::is_directory(path)) << path.size();
        }
        const std::string name = path + "/" + base;
        ASSERT_EQ(name.size(), static_cast<std::size_t>(PATH_MAX - 1));
        EXPECT_EQ(SaveMessage(s.picture, name), "") << base;
        EXPECT_EQ(ReadBytes(name), EncodeBmp(s.picture)) << base;
        EXPECT_EQ(std::distance(fs::directory_iterator(path), fs::directory_iterator()), 1) << base;
        fs::remove(name);
    }
}
#endif

} // namespace
