#include "support/files.h"
#include "support/scene_fixture.h"

#include "picture/bmp.h"
#include "picture/exception.h"
#include "picture/save_picture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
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

// The message SavePicture throws, or "" when it succeeds.
std::string SaveMessage(const Picture& picture, const std::string& fileName)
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

TEST(SavePicture, SavingThroughALinkReplacesTheFileItPointsTo)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    WriteBytes(folder.File("real.bmp"), OldContent);
    fs::create_symlink("real.bmp", folder.File("link.bmp"));
    SavePicture(s.picture, folder.File("link.bmp"));
    EXPECT_TRUE(fs::is_symlink(folder.File("link.bmp")));
    EXPECT_EQ(ReadBytes(folder.File("real.bmp")), EncodeBmp(s.picture));
}

TEST(SavePicture, NamesThatCannotBeCreatedFailAndChangeNothing)
{
    TempFolder folder;
    const SceneState s = DrawnScene();
    fs::create_directory(folder.Path() / "sub");
    WriteBytes(folder.File("readonly.bmp"), OldContent);
    ::chmod(folder.File("readonly.bmp").c_str(), 0444);
    WriteBytes(folder.File("plain"), OldContent);

    const std::string cases[] = {
        folder.File("missing/x.bmp"),
        folder.File("sub"),
        folder.File("readonly.bmp"),
        folder.File("plain/x.bmp"),
        "",
    };
    const std::vector<std::string> entries = folder.Entries();
    for (const std::string& name : cases) {
        EXPECT_EQ(SaveMessage(s.picture, name), "Cannot create file " + name);
        EXPECT_EQ(folder.Entries(), entries) << name;
        EXPECT_TRUE(fs::is_empty(folder.Path() / "sub")) << name;
    }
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
            return SaveMessage(s.picture, name) == "Cannot create file " + name ? 0 : 1;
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
        return SaveMessage(s.picture, name) == "Stream write error" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(name), OldContent);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"field.bmp"});
}

} // namespace
