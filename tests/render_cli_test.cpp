#include "support/files.h"
#include "support/png_decode.h"
#include "support/scene_fixture.h"

#include "model/field.h"
#include "picture/bmp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status = -1;
    std::string out;
};

// Runs a shell command and collects its standard output and exit status.
Result Shell(const std::string& command)
{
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

// Runs feldvista-render with the arguments; standard error goes to errFile.
Result Render(const std::string& args, const std::string& errFile)
{
    return Shell(std::string(FELDVISTA_RENDER) + " " + args + " 2>" + errFile);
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
    const Result r = Render("--left 66 --right 54 --shift=-14 --right-flat --size 300x100 -o " + out,
                            folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(r.out, "");
    ResonatorInputs in;
    in.LeftSliderPosition = 66;
    in.RightSliderPosition = 54;
    in.MirrorShift = -14;
    in.RightFlat = true;
    in.PictureWidth = 300;
    in.PictureHeight = 100;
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
        {"--shift +-5 -o " + existing, 2, "+-5"},
        {"--shift -+5 -o " + existing, 2, "-+5"},
        {"--size 445 -o " + existing, 2, "--size"},
        {"--size 10x150 -o " + existing, 2, "--size"},
        {"--size 445x151 -o " + existing, 2, "even"},
        {"--size 445x3 -o " + existing, 2, "4 to 1000"},
        {"-o " + folder.File("picture.jpg"), 2, ".bmp or .png"},
        {"-o " + folder.File("picture"), 2, "--format"},
        {"--format gif -o " + existing, 2, "--format"},
        {"--progress --field -o -", 2, "--progress"},
        {"--info -o -", 2, "--info"},
        {"--info --field", 2, "-o FILE"},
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
                               "--size", "--progress", "-o", "--info", "--format"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// The narrowest width for a height keeps the mirrors apart at every setting,
// and the renderer takes exactly that width and no less.
TEST(RenderCli, NarrowestWidthIsAcceptedAndOneLessRefusedWithTheBound)
{
    TempFolder folder;
    const struct {
        int height;
        int narrowest;
    } cases[] = {{4, 59}, {150, 205}, {1000, 1055}};
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.narrowest) + "x" + std::to_string(c.height);
        const std::string narrower = std::to_string(c.narrowest - 1) + "x" + std::to_string(c.height);
        const Result ok = Render("--left 0 --right 0 --shift -14 --size " + size + " -o " + folder.File("ok.bmp"),
                                 folder.File("err"));
        EXPECT_EQ(ok.status, 0) << size << ": " << Text(folder.File("err"));
        const Result refused = Render("--size " + narrower + " -o " + folder.File("no.bmp"), folder.File("err"));
        EXPECT_EQ(refused.status, 2) << narrower;
        EXPECT_NE(Text(folder.File("err")).find("width must be " + std::to_string(c.narrowest) + " to 2000"),
                  std::string::npos)
            << Text(folder.File("err"));
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "ok.bmp"}));
}

// The format follows the name's extension in any case, and --format overrides it.
TEST(RenderCli, WritesPngOrBmpAsTheNameOrFormatSays)
{
    TempFolder folder;
    SceneState s = DrawnScene(Settings(66, 30, -6));
    ComputeField(s.model, s.picture, {});
    const std::vector<std::uint8_t> bmp = EncodeBmp(s.picture);
    const struct {
        std::string args;
        std::string file;
        bool png;
    } cases[] = {
        {"", "a.png", true},
        {"", "b.PNG", true},
        {"", "c.Bmp", false},
        {"--format png", "d.bmp", true},
        {"--format BMP", "e.png", false},
        {"--format png", "f.picture", true},
    };
    for (const auto& c : cases) {
        const std::string file = folder.File(c.file);
        const Result r = Render("--left 66 --shift -6 --field " + c.args + " -o " + file, folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.file << ": " << Text(folder.File("err"));
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        if (c.png) {
            const DecodedPng png = DecodePng(bytes);
            ASSERT_TRUE(png.ok) << c.file;
            EXPECT_EQ(png.width, 445u);
            EXPECT_EQ(png.height, 150u);
            EXPECT_EQ(png.pixels, s.picture.Pixels()) << c.file;
        } else {
            EXPECT_EQ(bytes, bmp) << c.file;
        }
    }
}

TEST(RenderCli, DashWritesThePictureAloneToStandardOutput)
{
    TempFolder folder;
    const SceneState s = DrawnScene(Settings(30, 75, 5));
    const Result bmp = Render("--right 75 --shift 5 -o -", folder.File("err"));
    ASSERT_EQ(bmp.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(Text(folder.File("err")), "");
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.out.begin(), bmp.out.end()), EncodeBmp(s.picture));

    const Result png = Render("--right 75 --shift 5 --format png -o -", folder.File("err"));
    ASSERT_EQ(png.status, 0) << Text(folder.File("err"));
    const DecodedPng decoded = DecodePng(std::vector<std::uint8_t>(png.out.begin(), png.out.end()));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, s.picture.Pixels());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

// Runs feldvista-render with standard output on a pipe whose reading end is
// closed before the renderer starts; returns the wait status.
int RenderIntoClosedPipe(const std::vector<std::string>& args, const std::string& errFile)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    ::close(ends[0]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[1], 1);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(FELDVISTA_RENDER)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(FELDVISTA_RENDER, argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(RenderCli, ClosedPipeIsAMessageAndStatusOneNotASignal)
{
    TempFolder folder;
    const std::vector<std::string> cases[] = {
        {"--field", "-o", "-"},
        {"--format", "png", "-o", "-"},
        {"--info"},
        {"--field", "--progress", "-o", folder.File("picture.bmp")},
    };
    for (const auto& args : cases) {
        const int status = RenderIntoClosedPipe(args, folder.File("err"));
        ASSERT_TRUE(WIFEXITED(status)) << args[0] << ": signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1) << args[0];
        EXPECT_EQ(Text(folder.File("err")),
                  "feldvista-render: cannot write to standard output: the reading end was closed (Broken pipe)\n")
            << args[0];
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"}) << "no picture after failed progress";
}

TEST(RenderCli, FullStandardOutputIsAMessageAndStatusOne)
{
    TempFolder folder;
    for (const std::string& args : {"--field --progress -o " + folder.File("p.bmp"), std::string("--info"),
                                   std::string("-o -"), std::string("--help")}) {
        const Result r = Render(args + " >/dev/full", folder.File("err"));
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(Text(folder.File("err")), "feldvista-render: cannot write to standard output: No space left on device\n")
            << args;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

#if !defined(__SANITIZE_ADDRESS__)
// Running out of memory is not the program's own error, yet it ends with a
// message and status 1 rather than in std::terminate. (The address sanitizer
// cannot run under a small address-space limit.)
TEST(RenderCli, OutOfMemoryIsAMessageAndStatusOne)
{
    TempFolder folder;
    const Result r = Shell("ulimit -v 12000; exec " + std::string(FELDVISTA_RENDER) + " --size 2000x1000 -o "
                               + folder.File("big.bmp") + " 2>" + folder.File("err"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Text(folder.File("err")), "feldvista-render: out of memory\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}
#endif

TEST(RenderCli, InfoPrintsTheStabilityReadout)
{
    TempFolder folder;
    const Result def = Render("--info", folder.File("err"));
    EXPECT_EQ(def.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(def.out, "left radius: 137.0246\n"
                       "right radius: 137.0246\n"
                       "left vertex: 10\n"
                       "right vertex: 415\n"
                       "left centre: 147\n"
                       "right centre: 277\n"
                       "L: 405\n"
                       "g1: -1.9556737138481726\n"
                       "g2: -1.9556737138481726\n"
                       "g1*g2: 3.824659675036704\n"
                       "stability: unstable\n");

    const Result flat = Render("--info --left-flat --right 75 --shift 14 --size 600x200", folder.File("err"));
    EXPECT_EQ(flat.status, 0) << Text(folder.File("err"));
    EXPECT_NE(flat.out.find("left centre: none\n"), std::string::npos) << flat.out;
    EXPECT_NE(flat.out.find("right vertex: 584\nleft centre: none\nright centre: 6\nL: 574\ng1: 1\n"),
              std::string::npos)
        << flat.out;
    EXPECT_NE(flat.out.find("stability: stable\n"), std::string::npos) << flat.out;

    // With a file, the picture is written as well.
    const Result both = Render("--info --left-flat --right-flat -o " + folder.File("p.bmp"), folder.File("err"));
    EXPECT_EQ(both.status, 0);
    EXPECT_NE(both.out.find("g1*g2: 1\nstability: marginal\n"), std::string::npos) << both.out;
    EXPECT_EQ(ReadBytes(folder.File("p.bmp")), EncodeBmp(DrawnScene(Settings(30, 30, 0, true, true)).picture));
}

} // namespace
