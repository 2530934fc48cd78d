#include "support/files.h"
#include "support/scene_fixture.h"

#include "model/field.h"
#include "picture/bmp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

struct Result {
    int status = -1;
    std::string out;
};

// Runs feldvista-render with the arguments; standard error goes to errFile.
Result Render(const std::string& args, const std::string& errFile)
{
    const std::string command = std::string(FELDVISTA_RENDER) + " " + args + " 2>" + errFile;
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Text(const std::string& fileName)
{
    const std::vector<std::uint8_t> b = ReadBytes(fileName);
    return {b.begin(), b.end()};
}

TEST(RenderCli, DefaultFieldFileWithProgress)
{
    TempFolder folder;
    const std::string out = folder.File("field.bmp");
    const Result r = Render("--field --progress -o " + out, folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(Text(folder.File("err")), "");

    std::string expectedProgress;
    for (int i = 1; i <= 74; ++i)
        expectedProgress += std::to_string(200 * i / 150) + "\n";
    EXPECT_EQ(r.out, expectedProgress);

    SceneState s = DrawnScene();
    ComputeField(s.model, s.picture, {});
    const std::vector<std::uint8_t> bytes = ReadBytes(out);
    ASSERT_EQ(bytes, EncodeBmp(s.picture));
    // Pixel (x, y) of the bottom-up file, blue byte first.
    auto level = [&bytes](const int x, const int y) { return bytes[54 + ((149 - y) * 445 + x) * 4]; };
    EXPECT_EQ(level(32, 1), 148);
    EXPECT_EQ(level(200, 74), 95);
}

TEST(RenderCli, SceneForGivenSettingsMatchesTheLibrary)
{
    TempFolder folder;
    const std::string out = folder.File("scene.bmp");
    const Result r = Render("--left 66 --right 54 --shift=-14 --right-flat --size 300x101 -o " + out,
                            folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(r.out, "");
    ResonatorInputs in;
    in.LeftSliderPosition = 66;
    in.RightSliderPosition = 54;
    in.MirrorShift = -14;
    in.RightFlat = true;
    in.PictureWidth = 300;
    in.PictureHeight = 101;
    EXPECT_EQ(ReadBytes(out), EncodeBmp(DrawnScene(in).picture));
}

TEST(RenderCli, NumbersAreDecimalWhateverTheirForm)
{
    TempFolder folder;
    const struct {
        const char* args;
        const char* same;
    } cases[] = {
        {"--left 010 --right 09", "--left 10 --right 9"},
        {"--shift=-014", "--shift=-14"},
        {"--left +7", "--left 7"},
    };
    for (const auto& c : cases) {
        const Result a = Render(std::string(c.args) + " -o " + folder.File("a.bmp"), folder.File("err"));
        ASSERT_EQ(a.status, 0) << c.args << ": " << Text(folder.File("err"));
        const Result b = Render(std::string(c.same) + " -o " + folder.File("b.bmp"), folder.File("err"));
        ASSERT_EQ(b.status, 0) << c.same;
        EXPECT_EQ(ReadBytes(folder.File("a.bmp")), ReadBytes(folder.File("b.bmp"))) << c.args;
    }
}

TEST(RenderCli, BadInputGetsOneLineAndWritesNothing)
{
    TempFolder folder;
    const std::string existing = folder.File("existing.bmp");
    const std::vector<std::uint8_t> old = {'k', 'e', 'e', 'p'};
    const struct {
        std::string args;
        int status;
        std::string mentions;
    } cases[] = {
        {"--left 101 -o " + existing, 2, "--left"},
        {"--right -1 -o " + existing, 2, "--right"},
        {"--shift 15 -o " + existing, 2, "--shift"},
        {"--left abc -o " + existing, 2, "abc"},
        {"--size 445 -o " + existing, 2, "--size"},
        {"--size 10x150 -o " + existing, 2, "--size"},
        {"--bogus -o " + existing, 2, "--bogus"},
        {"--field", 2, "--output"},
        {"--progress -o " + existing, 2, "--field"},
        {"-o " + folder.File("no/such/folder.bmp"), 1, "Cannot create file " + folder.File("no/such/folder.bmp")},
    };
    for (const auto& c : cases) {
        WriteBytes(existing, old);
        const Result r = Render(c.args, folder.File("err"));
        const std::string err = Text(folder.File("err"));
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.args << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
        EXPECT_EQ(ReadBytes(existing), old) << c.args;
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "existing.bmp"})) << c.args;
    }
}

TEST(RenderCli, HelpListsTheOptions)
{
    TempFolder folder;
    const Result r = Render("--help", folder.File("err"));
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--left", "--right", "--shift", "--left-flat", "--right-flat", "--field",
                               "--size", "--progress", "-o"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

} // namespace
