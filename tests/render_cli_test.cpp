/*
 * Starts the renderer as a separate process and judges it from outside: by its exit status, its
 * standard output, its messages and the files left in a temporary folder. Shell and Render go
 * through the system's shell, so a command may use quotes and redirections; where the exact bytes
 * of an argument, the process id or a special descriptor matter, the process is forked by hand.
 * Pictures and charts are compared with what the library makes here from the same settings, in the
 * renderer's drawing order: scene, field or light, beam, ray. Status 2 stands for refused
 * arguments and 1 for a run that failed. Messages go to a file "err" in the folder, so the
 * expected folder lists hold that name.
 */
#include "support/files.h"
#include "support/gif_decode.h"
#include "support/png_decode.h"
#include "support/scene_fixture.h"
#include "support/xml_tree.h"

#include "model/controls.h"
#include "model/field.h"
#include "model/field_motion.h"
#include "model/link.h"
#include "picture/beam.h"
#include "picture/bmp.h"
#include "picture/frequency_chart.h"
#include "picture/light_chart.h"
#include "picture/light_picture.h"
#include "picture/ray.h"
#include "picture/ray_chart.h"
#include "picture/scene.h"
#include "picture/spot.h"
#include "picture/stability_diagram.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The outcome of one run. The starting status of -1 lies outside the range of an exit status (0 to
// 255), so a run that could not be started does not pass a check for 0, 1 or 2.
struct Result {
    int status = -1;
    std::string out;
};

// Runs a shell command and collects its standard output and exit status.
Result Shell(const std::string& command)
{
    Result r;
    // popen hands the command to the shell, which splits words and takes off quotes: the argument
    // '' in a test's command reaches the renderer as an empty string.
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Appending by count keeps the zero bytes that a picture on standard output contains. Reading
    // to the end before pclose matters too: a child with more output than the pipe holds would
    // otherwise still be waiting to write while this process waits for it to end.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit status, so the two have to be told apart: exit code
    // 2 comes out as 2, and a process ended by a signal as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs feldvista-render with the arguments; standard error goes to errFile.
Result Render(const std::string& args, const std::string& errFile)
{
    // The redirection of standard error comes last, so a caller can end args with one of its own,
    // such as " >/dev/full". Both args and errFile reach the shell unquoted, so a path in them
    // must hold no blanks or shell characters. The shell empties errFile at each run, so it holds
    // the messages of the latest run alone.
    return Shell(std::string(FELDVISTA_RENDER) + " " + args + " 2>" + errFile);
}

// Runs feldvista-render with exactly these arguments (no shell between), its
// standard output collected and standard error going to errFile. status is
// the exit status, or 128 + the signal that ended it.
Result Exec(const std::vector<std::string>& args, const std::string& errFile,
            const std::vector<std::string>& environment = {})
{
    // out[0] is the reading end, kept by this process; out[1] is the writing end, which becomes
    // the child's standard output.
    int out[2];
    // The empty Result has status -1, which the calling test reports as a wrong status.
    if (::pipe(out) != 0)
        return {};
    // From here both processes hold both ends of the pipe, and each closes the one it does not
    // use. The parent's close of out[1] below is needed for the end of the output to be seen: as
    // long as a writing end is open here, read would wait on after the child is gone.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        // putenv stores the pointer and not a copy; the strings belong to the caller's vector,
        // which lives on in the child until execv replaces it. Since this happens after the fork,
        // the environment of the test program, and so of later runs, stays as it was.
        for (const std::string& variable : environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        // execv takes pointers to non-const characters for historical reasons but does not write
        // through them, hence the casts. The first entry is the program's own name by convention,
        // so the options start at the second.
        std::vector<char*> argv{const_cast<char*>(FELDVISTA_RENDER)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer. It returns only if it failed; the
        // child then leaves with 127, the shell's status for a command not found, and _exit keeps
        // it from running the test program's own exit handlers.
        argv.push_back(nullptr);
        ::execv(FELDVISTA_RENDER, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Result r;
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    // read gives 0 once the last writing end is closed, which is when the renderer has ended. Only
    // then is waitpid called, so a long output cannot leave both processes waiting for each other.
    while ((n = ::read(out[0], buffer.data(), buffer.size())) > 0)
        r.out.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The shell's convention, which keeps a signal apart from the statuses 0, 1 and 2: an end by
    // SIGPIPE, signal 13, gives 141.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Takes the file's bytes unchanged, final newline included, so a comparison of a message with ==
// also checks how its line ends.
std::string Text(const std::string& fileName)
{
    const std::vector<std::uint8_t> b = ReadBytes(fileName);
    return {b.begin(), b.end()};
}

// Runs with no setting given, so it pins the starting values of the command line to those of the
// library's DrawnScene(), along with the progress numbers and the bytes of the file.
TEST(RenderCli, DefaultFieldFileWithProgress)
{
    TempFolder folder;
    const std::string out = folder.File("field.bmp");
    const Result r = Render("--field --progress -o " + out, folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(Text(folder.File("err")), "");

    std::string expectedProgress;
    // One line for each i up to 74, one less than half the height of 150, as a whole-number
    // percentage with the fraction dropped: i = 1 gives 200 / 150 = 1, i = 2 gives 2, i = 3 gives
    // 4 (so 3 is skipped) and i = 74 gives 14800 / 150 = 98. The numbers therefore end at 98, not
    // at 100.
    for (int i = 1; i <= 74; ++i)
        expectedProgress += std::to_string(200 * i / 150) + "\n";
    EXPECT_EQ(r.out, expectedProgress);

    // The field is computed into the picture that already holds the scene, so DrawnScene has to
    // come first.
    SceneState s = DrawnScene();
    ComputeField(s.model, s.picture, {});
    const std::vector<std::uint8_t> bytes = ReadBytes(out);
    // Fatal on a mismatch, because the lookups below index into bytes without a check and rely on
    // the full size, 54 + 445 * 150 * 4 = 267054.
    ASSERT_EQ(bytes, EncodeBmp(s.picture));
    // Pixel (x, y) of the bottom-up file, blue byte first.
    auto level = [&bytes](const int x, const int y) { return bytes[54 + ((149 - y) * 445 + x) * 4]; };
    // Fixed levels beside the comparison above: if the library's drawing changed, renderer and
    // library would change together and still agree, while these numbers would not. Pixel (32, 1)
    // lies at 54 + (148 * 445 + 32) * 4 = 263622, since the last row of the picture is the first
    // in the file.
    EXPECT_EQ(level(32, 1), 148);
    EXPECT_EQ(level(200, 74), 95);
}

// Without --field the file holds the scene alone, and without --progress standard output stays
// empty. The shift is given in the form with an equals sign, and the size differs from the usual
// 445 by 150, so both ways of passing a value are covered.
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

// A leading zero must not switch to octal: read that way, 010 would be 8 and 09 no number at all.
// Each row draws the same setting in two spellings and compares the files, so the check rests on
// the value that was used and not on how it is printed.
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

// Each row is one refused or failing command with its status and a fragment its message must
// contain. Beyond the message, the run must leave the folder as it was: the file already there
// keeps its content, and no new or temporary file stays behind.
TEST(RenderCli, BadInputGetsOneLineAndWritesNothing)
{
    TempFolder folder;
    const std::string existing = folder.File("existing.bmp");
    // A short content that is no picture, so that a run which emptied or replaced the file before
    // finding the mistake is noticed.
    const std::vector<std::uint8_t> old = {'k', 'e', 'e', 'p'};
    // Some limits follow from arithmetic. A ray's height must stay below half the picture's: 150 /
    // 2 - 1 = 74, and 49 at height 100. The frames must divide the 360 degrees of a period evenly,
    // which 7 does not. A GIF counts a frame's delay in hundredths of a second in 16 bits, so
    // 655.35 s is the most, and 1400 s over 2 frames would need 700 s. The rows with status 1 have
    // valid arguments and fail only when the file is created.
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
        {"-o " + folder.File("picture.jpg"), 2, ".bmp, .png or .gif"},
        {"-o " + folder.File("picture"), 2, "--format"},
        {"--format jpeg -o " + existing, 2, "--format"},
        {"--progress --field -o -", 2, "--progress"},
        {"--info -o -", 2, "--info"},
        {"--info --field", 2, "-o FILE"},
        {"--bogus -o " + existing, 2, "--bogus"},
        {"--field", 2, "--output"},
        {"-o ''", 2, "--output: the file name is empty"},
        {"--info -o ''", 2, "--output: the file name is empty"},
        {"--field --output ''", 2, "--output: the file name is empty"},
        {"--diagram -o ''", 2, "--output: the file name is empty"},
        {"--progress -o " + existing, 2, "--field"},
        {"-o " + folder.File("no/such/folder.bmp"), 1,
         "Cannot create file " + folder.File("no/such/folder.bmp") + ": No such file or directory"},
        {"--field --phase 360 -o " + existing, 2, "--phase"},
        {"--field --phase -1 -o " + existing, 2, "--phase"},
        {"--field --phase 1.5 -o " + existing, 2, "--phase"},
        {"--phase 90 -o " + existing, 2, "--phase needs --field"},
        {"--frames 12 -o " + folder.File("a.gif"), 2, "--frames needs --field"},
        {"--field --phase 90 --frames 12 -o " + folder.File("a.gif"), 2, "together"},
        {"--field --frames 7 -o " + folder.File("a.gif"), 2, "divide 360"},
        {"--field --frames 1 -o " + folder.File("a.gif"), 2, "--frames"},
        {"--field --frames 720 -o " + folder.File("a.gif"), 2, "--frames"},
        {"--field --frames 12 --period 0 -o " + folder.File("a.gif"), 2, "--period"},
        {"--field --frames 12 --period=-1 -o " + folder.File("a.gif"), 2, "--period"},
        {"--field --frames 12 --period abc -o " + folder.File("a.gif"), 2, "'abc'"},
        {"--field --frames 12 --period nan -o " + folder.File("a.gif"), 2, "--period"},
        {"--field --frames 12 --period inf -o " + folder.File("a.gif"), 2, "--period"},
        {"--field --frames 2 --period 1400 -o " + folder.File("a.gif"), 2, "655.35 seconds"},
        {"--field --period 2 -o " + existing, 2, "--period"},
        {"--field --frames 12 -o " + existing, 2, "NAME.gif"},
        {"--field --frames 12 -o " + folder.File("frame.png"), 2, "%03d"},
        {"--field --frames 12 -o " + folder.File("f-%03d-%03d.png"), 2, "%03d"},
        {"--field --frames 12 -o " + folder.File("f-%03d.bmp"), 2, "NAME-%03d.png"},
        {"--field --frames 12 --format png -o -", 2, "standard output"},
        {"--field -o " + folder.File("still.gif"), 2, "--frames"},
        {"--field --format gif -o " + existing, 2, "--frames"},
        {"--diagram --field -o " + folder.File("d.svg"), 2, "--diagram"},
        {"--diagram --beam -o " + folder.File("d.svg"), 2, "--diagram"},
        {"--diagram -o " + existing, 2, ".svg"},
        {"--diagram", 2, "-o FILE.svg"},
        {"--diagram --info -o -", 2, "--info"},
        {"--info --beam", 2, "-o FILE"},
        {"--lang xx --diagram -o " + folder.File("d.svg"), 2, "--lang"},
        {"--lang EN --diagram -o " + folder.File("d.svg"), 2, "--lang"},
        {"--lang en_GB --info", 2, "--lang"},
        {"--ray 0 -o " + existing, 2, "--ray"},
        {"--ray 75 -o " + existing, 2, "1 to 74 at picture height 150"},
        {"--ray 50 --size 445x100 -o " + existing, 2, "1 to 49 at picture height 100"},
        {"--ray 20 --bounces 0 -o " + existing, 2, "--bounces"},
        {"--ray 20 --bounces 1001 -o " + existing, 2, "--bounces"},
        {"--bounces 5 -o " + existing, 2, "needs --ray"},
        {"--left 75 --right 75 --spot left --tem 4,0 -o " + existing, 2, "--tem"},
        {"--left 75 --right 75 --spot left --tem 1 -o " + existing, 2, "--tem"},
        {"--left 75 --right 75 --spot left --tem 1,0,2 -o " + existing, 2, "--tem"},
        {"--left 75 --right 75 --spot middle -o " + existing, 2, "--spot"},
        {"--spot left -o " + existing, 2, "no stable mode"},
        {"--left-flat --right-flat --spot right -o " + existing, 2, "no stable mode"},
        {"--left 75 --right 75 --tem 1,0 -o " + existing, 2, "needs --spot"},
        {"--left 75 --right 75 --spot left", 2, "-o FILE.bmp"},
        {"--left 75 --right 75 --spot left --info -o -", 2, "--info"},
        {"--left 75 --right 75 --spot left --field -o " + existing, 2, "--spot"},
        {"--left 75 --right 75 --spot left --ray 20 -o " + existing, 2, "--ray"},
        {"--left 75 --right 75 --spot left -o " + folder.File("spot.svg"), 2, ".bmp, .png"},
        {"--spectrum -o " + existing, 2, ".svg"},
        {"--spectrum --beam -o " + folder.File("s.svg"), 2, "--spectrum"},
        {"--spectrum --ray 20 -o " + folder.File("s.svg"), 2, "--ray"},
        {"--spectrum --format png -o " + folder.File("s.svg"), 2, "--format"},
        {"--spectrum --diagram -o " + folder.File("s.svg"), 2, "not --diagram and --spectrum"},
        {"--ray 20 --ray-chart --left 75 --right 75 --spot left -o " + folder.File("s.svg"), 2,
         "--ray-chart and --spot"},
        {"--ray-chart -o " + folder.File("c.svg"), 2, "needs --ray"},
        {"--ray 20 --ray-chart --field -o " + folder.File("c.svg"), 2, "--ray-chart"},
        {"--ray 20 --ray-chart --frames 4 -o " + folder.File("c.svg"), 2, "--ray-chart"},
        {"--ray 20 --ray-chart -o " + existing, 2, ".svg"},
        {"--diagram --ray 20 -o " + folder.File("d.svg"), 2, "--ray"},
        {"--light --field -o " + existing, 2, "--light"},
        {"--light --field --phase 90 -o " + existing, 2, "--light"},
        {"--light --field --frames 4 -o " + folder.File("a.gif"), 2, "--light"},
        {"--light --period 2 -o " + existing, 2, "--light"},
        {"--trips 3 -o " + existing, 2, "needs --light"},
        {"--light --trips 41 -o " + existing, 2, "--trips"},
        {"--light --trips -1 -o " + existing, 2, "--trips"},
        {"--info --light", 2, "-o FILE"},
        {"--light-chart --light -o " + folder.File("c.svg"), 2, "--light-chart"},
        {"--light-chart --left 75 --trips 2 -o " + folder.File("c.svg"), 2, "--light-chart"},
        {"--light-chart --beam -o " + folder.File("c.svg"), 2, "--light-chart"},
        {"--light-chart -o " + existing, 2, ".svg"},
        {"--light-chart --diagram -o " + folder.File("c.svg"), 2, "not --diagram and --light-chart"},
        {"--light-profile 41 -o " + folder.File("c.svg"), 2, "--light-profile"},
        {"--light-profile 3 --light -o " + folder.File("c.svg"), 2, "--light-profile"},
        {"--light-profile 3 --light-chart -o " + folder.File("c.svg"), 2, "--light-chart and --light-profile"},
        {"--light-profile 3", 2, "-o FILE.svg"},
        {"--field --frames 4 -o " + folder.File("no/such/anim.gif"), 1,
         "Cannot create file " + folder.File("no/such/anim.gif") + ": No such file or directory"},
        {"--field --frames 4 -o " + folder.File("no/such/f-%03d.png"), 1,
         "Cannot create file " + folder.File("no/such/f-000.png") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        // Written anew for each row, so a row that damaged the file is reported once and does not
        // make the following rows fail as well.
        WriteBytes(existing, old);
        const Result r = Render(c.args, folder.File("err"));
        const std::string err = Text(folder.File("err"));
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.args << ": " << err;
        // Exactly one newline: the message is there, it is ended, and no second message or usage
        // text follows it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
        EXPECT_EQ(ReadBytes(existing), old) << c.args;
        // The shell has created err for the redirection and the test has put existing.bmp there;
        // anything else would come from the renderer. This also covers the rows that name another
        // file, such as picture.jpg.
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "existing.bmp"})) << c.args;
    }
}

// Without -o only --info writes: what changes nothing but the picture is
// refused, every such control of the table, with the one message that lists
// them all; what --info reads (the ray) is taken.
TEST(RenderCli, WhatOnlyDrawsNeedsAPictureToWrite)
{
    TempFolder folder;
    // Compared in full, newline included, so a change of the wording has to be made here as well.
    // The same text is expected whichever of the options was given.
    const std::string message
        = "feldvista-render: --field, --beam, --light and --format need a picture to write: add -o FILE\n";
    // Combinations written out by hand: options with their values, options that need another one,
    // and one row with --info in the middle to show that the order does not matter.
    std::vector<std::string> refused = {
        "--info --field",          "--info --beam",
        "--info --light",          "--info --format png",
        "--info --format bmp",     "--info --field --phase 90",
        "--info --ray 20 --beam",  "--info --light --trips 3",
        "--beam --info --left 40",
    };
    // The rest comes from the table itself, so a control added there with onlyDrawn set is tested
    // without a change here. The option is passed bare, without a value.
    for (const Control& control : Controls) {
        if (control.onlyDrawn)
            refused.push_back("--info " + std::string(control.option));
    }
    for (const std::string& args : refused) {
        const Result r = Render(args, folder.File("err"));
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(Text(folder.File("err")), message) << args;
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err"})) << args;
    }
    // The ray and its number of reflections change what --info prints, so these run without a
    // file. The line with the stability shows that the readout was really written and not just the
    // status 0 returned.
    for (const std::string args : {"--info", "--info --ray 20", "--info --ray 20 --bounces 3"}) {
        const Result r = Render(args, folder.File("err"));
        EXPECT_EQ(r.status, 0) << args << ": " << Text(folder.File("err"));
        EXPECT_NE(r.out.find("stability: "), std::string::npos) << args;
    }
}

// Help is an answer and not an error: it comes with status 0 and on standard output, which is what
// r.out holds. A text sent to standard error would land in err and be missed here.
TEST(RenderCli, HelpListsTheOptions)
{
    TempFolder folder;
    const Result r = Render("--help", folder.File("err"));
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--left", "--right",   "--shift",     "--left-flat", "--right-flat", "--field",    "--size", "--progress",
          "-o",     "--info",    "--format",    "--phase",     "--frames",     "--period",   "--beam", "--diagram",
          "--ray",  "--bounces", "--ray-chart", "--spot",      "--tem",        "--spectrum", "--lang"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Every control of the table with a renderer's option is taken on the
// command line, set away from its start, with what it needs.
TEST(RenderCli, TakesEveryControlWithAnOption)
{
    TempFolder folder;
    for (const Control& control : Controls) {
        if (control.option.empty())
            continue;
        // The largest value of the range, or the smallest where the control already starts at the
        // largest. An option set to its starting value would prove less, since that is the value
        // used without it.
        const std::int32_t other = control.range.start == control.range.max ? control.range.min : control.range.max;
        std::string args(control.option);
        // A number takes one value and a pair takes the same value twice, so a largest value of 3
        // becomes "3,3". A control of another kind is a switch and gets no value.
        if (KindOf(control) == ControlKind::Number)
            args += " " + std::to_string(other);
        else if (KindOf(control) == ControlKind::Pair)
            args += " " + std::to_string(other) + "," + std::to_string(other);
        // What a control depends on comes in two forms: another control of the table, which
        // NeededControl returns and which is added with its starting value, or, where that is
        // null, an option named by its text alone in control.needs. The second form is completed
        // with what a spot needs: a side and a stable setting, as the starting setting of 30 and
        // 30 has no mode.
        const Control* needed = NeededControl(control);
        std::string file = "c.bmp";
        if (needed != nullptr) {
            args += " " + std::string(needed->option);
            if (KindOf(*needed) == ControlKind::Number)
                args += " " + std::to_string(needed->range.start);
        } else if (!control.needs.empty()) {
            // A mode's spot, at a setting that has one.
            args += " " + std::string(control.needs) + " left --left 75 --right 75";
            file = "c.png";
        }
        // Only the status is checked here; what the options draw is compared in the tests further
        // down.
        const Result r = Render(args + " -o " + folder.File(file), folder.File("err"));
        EXPECT_EQ(r.status, 0) << args << ": " << Text(folder.File("err"));
    }
}

// A control's value is taken on the command line exactly where the link
// takes it, and a control given twice is refused by both.
TEST(RenderCli, TakesAValueWhereTheLinkTakesIt)
{
    TempFolder folder;
    // The value of tem is refused without a spot, and a spot without a stable mode. This ending
    // supplies both, so that a refusal can come only from the value under test.
    const std::string spot = " --spot left --left 75 --right 75 -o " + folder.File("s.png");
    const std::string info = " --info";
    // The same key and value go to both readers, as "--ray +30" and as "#ray=+30", and one flag
    // says what both must do. Leading zeros, a plus and a minus zero are accepted; two signs in a
    // row, a decimal point and a wrong count of numbers are not. For ray the accepted range is 1
    // to 74, with 74 and 75 on either side of its upper end.
    const struct {
        std::string key;
        std::string value; // "" for a switch
        std::string rest;  // what the renderer needs beside it
        bool taken;
    } cases[] = {
        {"ray", "0000000030", info, true}, {"ray", "+30", info, true},    {"ray", "74", info, true},
        {"ray", "0", info, false},         {"ray", "75", info, false},    {"ray", "30.0", info, false},
        {"tem", "+1,0", spot, true},       {"tem", "01,0", spot, true},   {"tem", "-0,0", spot, true},
        {"tem", "3,3", spot, true},        {"tem", "4,0", spot, false},   {"tem", "1,+-0", spot, false},
        {"tem", "1", spot, false},         {"tem", "1,0,0", spot, false}, {"left", "-0", info, true},
        {"left", "0100", info, true},      {"left", "101", info, false},  {"shift", "-014", info, true},
        {"shift", "+-1", info, false},
    };
    for (const auto& c : cases) {
        const Result r = Render("--" + c.key + " " + c.value + c.rest, folder.File("err"));
        EXPECT_EQ(r.status, c.taken ? 0 : 2) << c.key << " " << c.value << ": " << Text(folder.File("err"));
        const LinkReading link = ReadLink("#" + c.key + "=" + c.value);
        // The link has no exit status; it tells of a value it did not take by a note, so an empty
        // list of notes means that the value was taken.
        EXPECT_EQ(link.notes.lines.empty(), c.taken) << c.key << "=" << c.value;
    }
    // Repeating a control is refused even when both values agree, as in the row with 3 and 3, so
    // neither reader has to decide which of them counts. The link gives a single note for the
    // pair.
    const struct {
        std::string args;
        std::string link;
    } twice[] = {
        {"--beam --beam -o " + folder.File("b.bmp"), "#beam&beam"},
        {"--left 3 --left 3 --info", "#left=3&left=3"},
        {"--ray 5 --ray 6 --info", "#ray=5&ray=6"},
    };
    for (const auto& t : twice) {
        const Result r = Render(t.args, folder.File("err"));
        EXPECT_EQ(r.status, 2) << t.args;
        EXPECT_NE(Text(folder.File("err")).find("more than once"), std::string::npos) << Text(folder.File("err"));
        EXPECT_EQ(ReadLink(t.link).notes.lines.size(), 1u) << t.link;
    }
}

// The narrowest width for a height keeps the mirrors apart at every setting,
// and the renderer takes exactly that width and no less.
TEST(RenderCli, NarrowestWidthIsAcceptedAndOneLessRefusedWithTheBound)
{
    TempFolder folder;
    // In all three rows the bound is the height plus 55: 4 + 55 = 59, 150 + 55 = 205 and 1000 + 55
    // = 1055. The first and last heights are the ends of the accepted range.
    const struct {
        int height;
        int narrowest;
    } cases[] = {{4, 59}, {150, 205}, {1000, 1055}};
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.narrowest) + "x" + std::to_string(c.height);
        const std::string narrower = std::to_string(c.narrowest - 1) + "x" + std::to_string(c.height);
        // The accepted width is tried with both sliders at 0 and the shift at -14, while the
        // refused one below is tried with the starting setting: the bound depends on the height
        // alone and not on the mirrors.
        const Result ok = Render("--left 0 --right 0 --shift -14 --size " + size + " -o " + folder.File("ok.bmp"),
                                 folder.File("err"));
        EXPECT_EQ(ok.status, 0) << size << ": " << Text(folder.File("err"));
        const Result refused = Render("--size " + narrower + " -o " + folder.File("no.bmp"), folder.File("err"));
        EXPECT_EQ(refused.status, 2) << narrower;
        EXPECT_NE(Text(folder.File("err")).find("width must be " + std::to_string(c.narrowest) + " to 2000"),
                  std::string::npos)
            << Text(folder.File("err"));
    }
    // The refused runs named no.bmp, which must not exist.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "ok.bmp"}));
}

// The format follows the name's extension in any case, and --format overrides it.
TEST(RenderCli, WritesPngOrBmpAsTheNameOrFormatSays)
{
    TempFolder folder;
    // The command gives --left 66 and --shift -6 but not --right, which keeps its start of 30. The
    // expected picture is the same for all rows, so it is made once.
    SceneState s = DrawnScene(Settings(66, 30, -6));
    ComputeField(s.model, s.picture, {});
    const std::vector<std::uint8_t> bmp = EncodeBmp(s.picture);
    // The rows d and e set --format against the extension, and the format wins. Row f has an
    // extension that means nothing to the renderer and is accepted only because --format is there.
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
            // A PNG may be compressed in more than one way, so its decoded pixels are compared and
            // not its bytes. Decoding is checked with ASSERT first, because the size and the
            // pixels mean something only after it succeeded.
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

// On standard output the file's bytes must stand alone: one extra line of text before or after
// them would spoil the picture for the program reading it. BMP is what comes without --format,
// since the name "-" has no extension to go by; the PNG has to be asked for.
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
    // The reading end is closed before the fork, so that neither process holds one. Were a copy
    // still open, a write would go into the pipe's buffer and succeed, and the case under test
    // would not arise.
    int ends[2];
    // A status of -1 does not count as an ordinary exit, so the caller's assertion on WIFEXITED
    // fails.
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
    // The raw wait status and not a Result, because the caller has to tell an exit from an end by
    // a signal.
    return status;
}

// Writing to a pipe without a reader raises SIGPIPE, which ends a program silently unless it is
// ignored or handled; only then does the write fail with "Broken pipe" instead. The rows cover the
// different writers to standard output: a BMP, a PNG, the readout and the progress numbers.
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
        // Fatal, as the exit status read on the next line has a meaning only for a process that
        // exited by itself. The text shows the signal otherwise.
        ASSERT_TRUE(WIFEXITED(status)) << args[0] << ": signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1) << args[0];
        EXPECT_EQ(Text(folder.File("err")),
                  "feldvista-render: cannot write to standard output: the reading end was closed (Broken pipe)\n")
            << args[0];
    }
    // The last row writes its picture to a file and only its progress to the closed pipe. The
    // failed progress must end the run before that file is there.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"}) << "no picture after failed progress";
}

// The device /dev/full refuses each write with "No space left on device". Output that is short may
// wait in a buffer and meet the error only when it is flushed, so success has to be decided after
// the last flush; --info and --help are here for that.
TEST(RenderCli, FullStandardOutputIsAMessageAndStatusOne)
{
    TempFolder folder;
    for (const std::string& args : {"--field --progress -o " + folder.File("p.bmp"), std::string("--info"),
                                    std::string("-o -"), std::string("--help")}) {
        const Result r = Render(args + " >/dev/full", folder.File("err"));
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(Text(folder.File("err")),
                  "feldvista-render: cannot write to standard output: No space left on device\n")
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
    // The limit is in units of 1024 bytes. The pixels of a 32-bit picture of this size take 2000 *
    // 1000 * 4 = 8000000 bytes, about 7813 units, which do not fit into 12000 beside the program
    // and its libraries, while the program can still start and print its message. With exec the
    // renderer takes the shell's place, so the status is its own.
    const Result r = Shell("ulimit -v 12000; exec " + std::string(FELDVISTA_RENDER) + " --size 2000x1000 -o "
                           + folder.File("big.bmp") + " 2>" + folder.File("err"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Text(folder.File("err")), "feldvista-render: out of memory\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}
#endif

// Three settings for the three verdicts: unstable at the start, stable with a flat left mirror,
// and marginal with both mirrors flat.
TEST(RenderCli, InfoPrintsTheStabilityReadout)
{
    TempFolder folder;
    const Result def = Render("--info", folder.File("err"));
    EXPECT_EQ(def.status, 0) << Text(folder.File("err"));
    // The light's lines follow (LightLinesFollowTheReadout).
    const std::string readout = "left radius: 137.0246\n"
                                "right radius: 137.0246\n"
                                "left vertex: 10\n"
                                "right vertex: 415\n"
                                "left centre: 147\n"
                                "right centre: 277\n"
                                "L: 405\n"
                                "g1: -1.9556737138481726\n"
                                "g2: -1.9556737138481726\n"
                                "g1*g2: 3.824659675036704\n"
                                "stability: unstable\n"
                                "mode: none\n";
    EXPECT_EQ(def.out.substr(0, readout.size()), readout);
    // The twelve characters of "light loss: " directly after the compared part show that no other
    // line comes between; the value itself is left to the test of the light's lines.
    EXPECT_EQ(def.out.substr(readout.size(), 12), "light loss: ");

    const Result flat = Render("--info --left-flat --right 75 --shift 14 --size 600x200", folder.File("err"));
    EXPECT_EQ(flat.status, 0) << Text(folder.File("err"));
    EXPECT_NE(flat.out.find("left centre: none\n"), std::string::npos) << flat.out;
    // A flat mirror has no centre, hence "none", and g1 = 1. The product is then g2 alone: with L
    // = 584 - 10 = 574 and a right radius just under 578 it is slightly above 0, so the setting is
    // still stable.
    EXPECT_NE(flat.out.find("right vertex: 584\nleft centre: none\nright centre: 6\nL: 574\ng1: 1\n"),
              std::string::npos)
        << flat.out;
    EXPECT_NE(flat.out.find("stability: stable\n"), std::string::npos) << flat.out;

    // With a file, the picture is written as well.
    const Result both = Render("--info --left-flat --right-flat -o " + folder.File("p.bmp"), folder.File("err"));
    EXPECT_EQ(both.status, 0);
    // Two flat mirrors give 1 * 1 = 1, exactly on the edge of the stable range: marginal, and
    // without a mode as in the unstable case.
    EXPECT_NE(both.out.find("g1*g2: 1\nstability: marginal\nmode: none\n"), std::string::npos) << both.out;
    EXPECT_EQ(ReadBytes(folder.File("p.bmp")), EncodeBmp(DrawnScene(Settings(30, 30, 0, true, true)).picture));
}

// The number after "name: " in the readout, or NaN.
double Reading(const std::string& out, const std::string& name)
{
    // The newline in front ties the name to the start of a line, so a name that ends another one
    // is not taken for it; it also means that the very first line cannot be looked up. The number
    // starts after the newline, the name, the colon and the blank, hence the 3, and strtod stops
    // at the end of the line. NaN fails the near, equal and greater checks alike, so a missing
    // line cannot pass.
    const auto at = out.find("\n" + name + ": ");
    return at == std::string::npos ? std::nan("") : std::strtod(out.c_str() + at + name.size() + 3, nullptr);
}

// The fundamental mode's lines follow the readout for a stable setting. The
// numbers were worked out apart from the program (python3, from the standard
// formulas, with the readout's L = 405 and R = 559.1840209960938, the stored
// float of both radii at slider 75; lambda = 4 pi).
TEST(RenderCli, InfoAddsTheFundamentalModeForAStableSetting)
{
    TempFolder folder;
    const Result r = Render("--left 75 --right 75 --info", folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    const auto tail = r.out.find("stability: stable\nwaist radius: ");
    ASSERT_NE(tail, std::string::npos) << r.out;
    std::vector<std::string> names;
    // Collects the text before the colon of each line from the stability on, so the order of the
    // lines is checked and also that none is added or lost. The output must end with a newline:
    // the last step then lands on r.out.size() and ends the loop.
    for (auto line = tail; line < r.out.size(); line = r.out.find('\n', line) + 1)
        names.push_back(r.out.substr(line, r.out.find(':', line) - line));
    EXPECT_EQ(names,
              (std::vector<std::string>{"stability", "waist radius", "waist position", "Rayleigh length",
                                        "left beam radius", "right beam radius", "Gouy phase", "mode spacing",
                                        "light loss", "light phase", "light width left", "light width right",
                                        "light mode 2 loss", "light mode 3 loss", "light power after 1 round trips",
                                        "light power after 5 round trips", "light power after 20 round trips",
                                        "light power after 40 round trips"}));
    // With equal mirrors the waist lies in the middle, 405 / 2 = 202.5. The Rayleigh length is
    // sqrt(405 * (2 * 559.184 - 405)) / 2 = 268.75, and the waist radius sqrt(4 * 268.75) = 32.79,
    // as lambda / pi is 4. The Gouy phase is arccos(1 - 405 / 559.184) = 1.29145, and the mode
    // spacing is that divided by pi, 0.41108.
    const struct {
        const char* name;
        double value;
    } expected[] = {
        {"waist radius", 32.787414118313116},     {"waist position", 202.5},
        {"Rayleigh length", 268.7536311414396},   {"left beam radius", 41.05279356909713},
        {"right beam radius", 41.05279356909713}, {"Gouy phase", 1.2914468751102786},
        {"mode spacing", 0.4110803078287649},
    };
    // The tolerance is relative with a small absolute part: the readout prints enough digits for
    // the full precision of a double, so only rounding in the last places is allowed for.
    for (const auto& e : expected)
        EXPECT_NEAR(Reading(r.out, e.name), e.value, 1e-12 * e.value + 1e-12) << e.name;

    // Flat left mirror: the waist sits on it, w0^2 = (lambda / pi) sqrt(L (R2 - L)).
    const Result flat = Render("--left-flat --right 80 --info", folder.File("err"));
    ASSERT_EQ(flat.status, 0);
    EXPECT_NE(flat.out.find("\nwaist position: 0\n"), std::string::npos) << flat.out;
    // The reference is given with four decimals, so half a unit of the last one is the tolerance.
    // The next check is exact on purpose: with the waist on the left mirror both lines show one
    // and the same radius.
    EXPECT_NEAR(Reading(flat.out, "waist radius"), 36.9655, 5e-5);
    EXPECT_EQ(Reading(flat.out, "waist radius"), Reading(flat.out, "left beam radius"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

// The bytes of a 32-bit BMP file as the picture's colours, rows top-down.
std::vector<Colour> BmpPixels(const std::vector<std::uint8_t>& bytes, const int width, const int height)
{
    std::vector<Colour> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The rows of the file run from the bottom up, so the top row of the picture is the
            // last one: in a file of 300 by 100 pixel (0, 0) lies at 54 + 99 * 300 * 4 = 118854.
            // The file has blue, green and red in this order, while a Colour has red in its lowest
            // byte, so the bytes are swapped; the fourth one is not used. at() throws if the file
            // is too short.
            const std::size_t at = 54 + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            pixels.push_back(Colour{bytes.at(at + 2)} | Colour{bytes.at(at + 1)} << 8 | Colour{bytes.at(at)} << 16);
        }
    return pixels;
}

// The picture --phase writes, from the library: the scene, the frame at that
// phase over it, the beam last if asked for.
Picture FrameFromLibrary(const ResonatorInputs& in, const int phase, const bool beam)
{
    SceneState s = DrawnScene(in);
    FieldSums sums;
    // The sums depend on the model alone and not on the phase, which comes in with DrawFieldFrame.
    // That is why they can be computed once for all the frames of an animation.
    ComputeFieldSums(s.model, sums);
    DrawFieldFrame(s.model, sums, phase, s.picture);
    if (beam)
        DrawBeam(s.model, s.picture);
    return s.picture;
}

// The phases are chosen off the simple cases: a quarter period, a value that is no multiple of a
// frame step, and 359, the largest one accepted. The settings vary the mirrors, the size and the
// beam along with them.
TEST(RenderCli, PhaseWritesThatFrameOfTheField)
{
    TempFolder folder;
    const struct {
        std::string args;
        ResonatorInputs inputs;
        int phase;
        bool beam;
    } cases[] = {
        {"", Settings(30, 30, 0), 90, false},
        {"--left 75 --right 75 --beam", Settings(75, 75, 0), 237, true},
        {"--left-flat --right 80 --shift 9 --size 300x120 --beam", Settings(30, 80, 9, true, false, 300, 120), 359,
         true},
    };
    for (const auto& c : cases) {
        const Result r = Render(c.args + " --field --phase " + std::to_string(c.phase) + " -o " + folder.File("p.bmp"),
                                folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.args << ": " << Text(folder.File("err"));
        EXPECT_EQ(ReadBytes(folder.File("p.bmp")), EncodeBmp(FrameFromLibrary(c.inputs, c.phase, c.beam))) << c.args;
    }
    // Phase 0 is the still field, byte for byte.
    ASSERT_EQ(Render("--right 75 --field -o " + folder.File("still.bmp"), folder.File("err")).status, 0);
    // Compares two files of the renderer and not with the library: the frame made from the sums
    // must agree at phase 0 with the field computed directly, although the library has a separate
    // function for each.
    ASSERT_EQ(Render("--right 75 --field --phase 0 -o " + folder.File("zero.bmp"), folder.File("err")).status, 0);
    EXPECT_EQ(ReadBytes(folder.File("still.bmp")), ReadBytes(folder.File("zero.bmp")));
}

// The beam is drawn over the scene alone, over the field and over a frame,
// in blue, for a stable setting only.
TEST(RenderCli, BeamIsDrawnLastWhereThereIsAMode)
{
    TempFolder folder;
    for (const std::string field : {"", "--field"}) {
        const Result r = Render("--left 75 --right 75 --beam " + field + " -o " + folder.File("b.bmp"),
                                folder.File("err"));
        ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
        SceneState s = DrawnScene(Settings(75, 75, 0));
        if (!field.empty())
            ComputeField(s.model, s.picture, {});
        // A copy from before the beam. The last check in the loop needs it to show that DrawBeam
        // changed the picture; otherwise the equality with the file would hold even if neither of
        // them drew a beam.
        const std::vector<Colour> without = s.picture.Pixels();
        ASSERT_TRUE(DrawBeam(s.model, s.picture));
        EXPECT_EQ(ReadBytes(folder.File("b.bmp")), EncodeBmp(s.picture)) << field;
        EXPECT_NE(s.picture.Pixels(), without);
    }
    // No mode, no beam.
    ASSERT_EQ(Render("--beam --field -o " + folder.File("none.bmp"), folder.File("err")).status, 0);
    ASSERT_EQ(Render("--field -o " + folder.File("field.bmp"), folder.File("err")).status, 0);
    EXPECT_EQ(ReadBytes(folder.File("none.bmp")), ReadBytes(folder.File("field.bmp")));
}

// Every frame of the GIF holds exactly the pixels --phase writes for its
// phase; the animation loops forever, each frame shown for its share of the
// period.
TEST(RenderCli, AnimatedGifFramesAreThePhaseFrames)
{
    TempFolder folder;
    const std::string common = "--left 75 --right 75 --shift -3 --size 300x100 --beam --field";
    const Result r = Render(common + " --frames 12 --period 1 -o " + folder.File("wave.GIF"), folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(Text(folder.File("err")), "") << "no progress bar where standard error is no terminal";
    EXPECT_EQ(r.out, "");
    // Taken apart by the tests' own decoder, so the frames are compared as a viewer would show
    // them, after palette and compression. The capital letters of the extension are accepted as
    // for the still formats.
    const DecodedGif gif = DecodeGif(ReadBytes(folder.File("wave.GIF")));
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.version, "GIF89a");
    EXPECT_TRUE(gif.loopsForever);
    EXPECT_EQ(gif.width, 300);
    EXPECT_EQ(gif.height, 100);
    ASSERT_EQ(gif.frames.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // Twelve frames divide the period into steps of 360 / 12 = 30 degrees, so frame i shows
        // phase 30 * i, and the last one shows 330; 360 would repeat the first frame. The file
        // s.bmp is overwritten in each round.
        const Result still = Render(common + " --phase " + std::to_string(30 * i) + " -o " + folder.File("s.bmp"),
                                    folder.File("err"));
        ASSERT_EQ(still.status, 0);
        EXPECT_EQ(gif.frames[i].pixels, BmpPixels(ReadBytes(folder.File("s.bmp")), 300, 100)) << "frame " << i;
        EXPECT_EQ(gif.frames[i].delay, 8) << "1 s / 12 = 8.33 hundredths, rounded";
    }

    // The same GIF through standard output.
    const Result piped = Render(common + " --frames 12 --period 1 --format gif -o -", folder.File("err"));
    ASSERT_EQ(piped.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(std::vector<std::uint8_t>(piped.out.begin(), piped.out.end()), ReadBytes(folder.File("wave.GIF")));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "s.bmp", "wave.GIF"}));
}

// The delay in hundredths of a second is 100 * period / frames, rounded, and then raised to 2
// where it is less. 360 frames in 2 seconds give 0.56, rounded to 1 and raised to 2. The last row
// is the upper end: 131070 / 2 = 65535, the greatest value that 16 bits hold. The row with 1e2
// shows that a period may have an exponent.
TEST(RenderCli, FrameDelayIsTheRoundedShareOfThePeriodAtLeastTwo)
{
    TempFolder folder;
    const struct {
        int frames;
        const char* period; // "" for the default, 2 seconds
        int delay;
    } cases[] = {
        {36, "", 6},      // 5.56
        {4, "0.125", 3},  // 3.125
        {5, "1.7", 34},   // 34
        {8, "0.1", 2},    // 1.25, raised to the least
        {360, "2", 2},    // 0.56
        {2, "1e2", 5000}, // 5000
        {2, "1310.7", 65535},
    };
    for (const auto& c : cases) {
        // An empty period leaves the option out altogether, so that the default is used and not an
        // empty value passed.
        const std::string period = *c.period != '\0' ? std::string(" --period ") + c.period : "";
        // A tiny picture, one pixel wider than the least for its height (4 + 55 = 59), keeps the
        // run with 360 frames short; the delays do not depend on the size.
        const Result r = Render("--size 60x4 --field --frames " + std::to_string(c.frames) + period + " -o "
                                    + folder.File("d.gif"),
                                folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.frames << period << ": " << Text(folder.File("err"));
        const DecodedGif gif = DecodeGif(ReadBytes(folder.File("d.gif")));
        ASSERT_TRUE(gif.ok);
        // Frames are neither merged nor dropped, even where the delay had to be raised and the
        // animation therefore runs longer than the period asked for.
        ASSERT_EQ(gif.frames.size(), static_cast<std::size_t>(c.frames));
        for (const DecodedGif::Frame& f : gif.frames)
            EXPECT_EQ(f.delay, c.delay) << c.frames << period;
    }
}

// With a PNG name holding %03d, one file per frame, numbered from 000; a
// frame that cannot be written ends the run, and the message says which
// frames were written (they stay: they may have replaced older files).
TEST(RenderCli, PngFramesAreNumberedAndAFailureSaysHowFarItCame)
{
    TempFolder folder;
    const std::string common = "--right 75 --size 200x60 --field";
    const Result r = Render(common + " --frames 4 --progress -o " + folder.File("f-%03d.png"), folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    // For an animation the progress is the count of finished frames starting at 1, while the file
    // names start at 000 and here go up to 003.
    EXPECT_EQ(r.out, "1\n2\n3\n4\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "f-000.png", "f-001.png", "f-002.png", "f-003.png"}));
    for (int i = 0; i < 4; ++i) {
        const DecodedPng png = DecodePng(ReadBytes(folder.File("f-00" + std::to_string(i) + ".png")));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.pixels, FrameFromLibrary(Settings(30, 75, 0, false, false, 200, 60), 90 * i, false).Pixels())
            << "frame " << i;
    }

    TempFolder other;
    // A folder with the name of the third file makes just that frame fail, after two good ones.
    // This works for any user, root included, which taking away permissions would not.
    fs::create_directory(other.Path() / "g-002.png");
    const Result failed = Render(common + " --frames 4 -o " + other.File("g-%03d.png"), other.File("err"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(Text(other.File("err")), "feldvista-render: Cannot create file " + other.File("g-002.png")
                                           + ": Is a directory; frames 0 to 1 were written, the rest were not\n");
    // The two frames already written are kept, and g-003.png is missing because the run ended at
    // the failure. The entry g-002.png is the folder made above.
    EXPECT_EQ(other.Entries(), (std::vector<std::string>{"err", "g-000.png", "g-001.png", "g-002.png"}));
}

TEST(RenderCli, FramesProgressNumbersOrABarOnATerminal)
{
    TempFolder folder;
    const Result numbers = Render("--size 60x4 --field --frames 5 --progress -o " + folder.File("a.gif"),
                                  folder.File("err"));
    ASSERT_EQ(numbers.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(numbers.out, "1\n2\n3\n4\n5\n");
    EXPECT_EQ(Text(folder.File("err")), "");

    // On a terminal a bar through the field sums, the colour count and the
    // frames, which ends its line when done.
    int terminal = -1;
    // forkpty starts the child on a new terminal, so its standard error is one and the bar
    // appears; this process reads from the other side what would be seen there. A file or a pipe,
    // as in the other tests, would not bring out the bar.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string out = folder.File("b.gif");
        ::execl(FELDVISTA_RENDER, FELDVISTA_RENDER, "--size", "60x4", "--field", "--frames", "4", "-o", out.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string shown;
    std::array<char, 256> buffer{};
    ssize_t n = 0;
    // On Linux the read fails with an error, instead of giving 0, once the child has ended and its
    // side of the terminal is closed. Testing for more than 0 ends the loop in both cases.
    while ((n = ::read(terminal, buffer.data(), buffer.size())) > 0)
        shown.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    // Each state starts with a carriage return and so is drawn over the one before it on the same
    // line. The bar is 40 characters wide: 2 of 4 colours fill 20 of them, frame 1 of 4 fills 10,
    // and frame 4 of 4 all 40.
    const std::size_t sums = shown.find("\rfield sums [");
    const std::size_t colours = shown.find("\rcolours 2 of 4 [####################....................]");
    const std::size_t frames = shown.find("\rframe 1 of 4 [##########..............................");
    // The chain checks that all three parts are there and in order. A text that is not found gives
    // npos, the largest value, so a missing first or second part breaks a comparison with the
    // next; only the last needs a check of its own.
    EXPECT_TRUE(sums < colours && colours < frames && frames != std::string::npos) << shown;
    EXPECT_NE(shown.find("frame 4 of 4 [########################################]"), std::string::npos) << shown;
    EXPECT_EQ(shown.back(), '\n');
    EXPECT_TRUE(DecodeGif(ReadBytes(folder.File("b.gif"))).ok);
}

// User input with control characters (and bytes that are no UTF-8) is quoted
// escaped, so the message stays one line and sends the terminal no command.
TEST(RenderCli, ErrorsQuoteControlCharactersEscaped)
{
    TempFolder folder;
    const struct {
        std::vector<std::string> args;
        int status;
        std::string shows;
    } cases[] = {
        {{"--left", "5\n6", "-o", folder.File("a.bmp")}, 2, "'5\\n6'"},
        {{"--left", "\x1b]0;x\a\x1b[2J", "-o", folder.File("a.bmp")}, 2, "'\\x1b]0;x\\x07\\x1b[2J'"},
        {{"--field", "--frames", "4", "-o", folder.File("a\nb.png")}, 2, "a\\nb.png"},
        {{"-o", folder.File("no\r\tfolder/x.bmp")}, 1, "no\\r\\tfolder/x.bmp: No such file or directory"},
        {{"--bo\x7fgus"}, 2, "--bo\\x7fgus"},
        {{"--size", "4x\xc2\x9b"
                    "5"},
         2,
         "4x\\u009b5"}, // C1 control, as UTF-8
        {{"--size", "4x\x9b"
                    "5"},
         2,
         "4x\\x9b5"},                                  // a lone byte
        {{"--size", "4\xc3\xa4x5"}, 2, "4\xc3\xa4x5"}, // letters pass as they are
    };
    for (const auto& c : cases) {
        const Result r = Exec(c.args, folder.File("err"));
        const std::string err = Text(folder.File("err"));
        EXPECT_EQ(r.status, c.status) << err;
        EXPECT_NE(err.find(c.shows), std::string::npos) << err;
        // The first newline is also the last character: one line, and it is ended.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // Looks at the whole message but for its final newline, not only at the quoted part, since
        // the path or the option might be repeated elsewhere in it.
        EXPECT_EQ(std::count_if(err.begin(), err.end() - 1,
                                [](const char ch) {
                                    // char may be signed. The first byte of an umlaut, 0xC3, would
                                    // then be negative, thus less than 0x20, and be counted as a
                                    // control character.
                                    const auto u = static_cast<unsigned char>(ch);
                                    return u < 0x20 || u == 0x7F || u == 0x9B;
                                }),
                  0)
            << err;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

// Characters that reorder the rest of a line on the terminal (the
// bidirectional controls) or break it (the line and paragraph separators) are
// quoted escaped as well; their neighbours in the code chart pass as they are.
TEST(RenderCli, ErrorsQuoteReorderingAndLineBreakingCharactersEscaped)
{
    TempFolder folder;
    // The last rows hold characters that lie directly beside the escaped ranges: U+200D before
    // U+200E, U+2027 before U+2028, U+202F after U+202E, U+2065 before U+2066 and U+206A after
    // U+2069. They mark the exact ends of the ranges, so one that is a single character too wide
    // is noticed.
    const struct {
        std::string utf8;
        std::string shows;
    } cases[] = {
        {"\xe2\x80\x8e", "\\u200e"}, // left-to-right mark
        {"\xe2\x80\x8f", "\\u200f"}, // right-to-left mark
        {"\xe2\x80\xaa", "\\u202a"}, // embeddings, pop, overrides
        {"\xe2\x80\xab", "\\u202b"},      {"\xe2\x80\xac", "\\u202c"},      {"\xe2\x80\xad", "\\u202d"},
        {"\xe2\x80\xae", "\\u202e"},      {"\xe2\x81\xa6", "\\u2066"}, // isolates and their end
        {"\xe2\x81\xa7", "\\u2067"},      {"\xe2\x81\xa8", "\\u2068"},      {"\xe2\x81\xa9", "\\u2069"},
        {"\xe2\x80\xa8", "\\u2028"},      // line separator
        {"\xe2\x80\xa9", "\\u2029"},      // paragraph separator
        {"\xe2\x80\x8d", "\xe2\x80\x8d"}, // zero width joiner, inside emoji and scripts
        {"\xe2\x80\xa7", "\xe2\x80\xa7"}, // hyphenation point
        {"\xe2\x80\xaf", "\xe2\x80\xaf"}, // narrow no-break space
        {"\xe2\x81\xa5", "\xe2\x81\xa5"}, {"\xe2\x81\xaa", "\xe2\x81\xaa"},
    };
    for (const auto& c : cases) {
        // The angle brackets and the 5 turn the value into something that is no number, so it is
        // quoted in the message, and they show that the text on both sides of the escaped
        // character is kept.
        const Result r = Exec({"--left", "<" + c.utf8 + "5>", "--info"}, folder.File("err"));
        const std::string err = Text(folder.File("err"));
        EXPECT_EQ(r.status, 2) << c.shows;
        EXPECT_NE(err.find("'<" + c.shows + "5>'"), std::string::npos) << c.shows << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.shows << ": " << err;
    }
    // Two in one argument, as a user might paste them.
    const Result r = Exec({"--left",
                           "\xe2\x80\xae"
                           "5\xe2\x80\xa8x",
                           "--info"},
                          folder.File("err"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(Text(folder.File("err")).find("'\\u202e5\\u2028x'"), std::string::npos) << Text(folder.File("err"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

// A failed save says why, in the system's words.
TEST(RenderCli, FailedSavesNameTheReason)
{
    TempFolder folder;
    fs::create_directory(folder.Path() / "folder.bmp");
    // The three rows fail at different points: a folder in place of the file, a device that is not
    // written to as a picture file, and a disk that seems to fill up in the middle of the writing.
    const struct {
        std::string command;
        std::string message;
    } cases[] = {
        {"-o " + folder.File("folder.bmp"), "Cannot create file " + folder.File("folder.bmp") + ": Is a directory"},
        {"--format bmp -o /dev/null", "Cannot create file /dev/null: Operation not supported"},
        {"--size 2000x1000 -o " + folder.File("big.bmp"), "Stream write error: File too large"},
    };
    for (const auto& c : cases) {
        // The limit on file size is counted in blocks of 512 or 1024 bytes depending on the shell,
        // so at most 1024000 bytes; the large picture needs 54 + 8000000 and exceeds it either
        // way. The system also sends SIGXFSZ, which by default ends the process, so the message
        // can appear only if the renderer does not die of that signal.
        const Result r = Shell("ulimit -f 1000; exec " + std::string(FELDVISTA_RENDER) + " " + c.command + " 2>"
                               + folder.File("err"));
        EXPECT_EQ(r.status, 1) << c.command;
        EXPECT_EQ(Text(folder.File("err")), "feldvista-render: " + c.message + "\n");
    }
    // big.bmp was begun and could not be finished; nothing of it may remain, under its own name or
    // a temporary one.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "folder.bmp"}));
}

// A dangling link is kept, and the file it names is written.
TEST(RenderCli, DanglingLinkWritesTheFileItNames)
{
    TempFolder folder;
    fs::create_directory(folder.Path() / "pictures");
    // The link's target is relative, so it counts from the folder of the link and not from the
    // directory the renderer was started in. That is why the picture is expected in pictures and
    // why the link was put into a folder of its own.
    fs::create_symlink("nowhere.bmp", folder.File("pictures/d.bmp"));
    const Result r = Render("--right 75 -o " + folder.File("pictures/d.bmp"), folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    // Renaming a finished temporary file onto the link's name would have put a plain file in place
    // of the link.
    EXPECT_TRUE(fs::is_symlink(folder.File("pictures/d.bmp")));
    EXPECT_EQ(ReadBytes(folder.File("pictures/nowhere.bmp")), EncodeBmp(DrawnScene(Settings(30, 75, 0)).picture));
}

// Ctrl-C, a termination signal or a hang-up while the file is being written
// removes the temporary file; the old file stays, and the renderer ends as
// the signal ends a program. The preloaded fsync waits, so the signal comes
// while the temporary file exists.
TEST(RenderCli, SignalDuringTheSaveLeavesNothingBehind)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempFolder folder;
        const std::string target = folder.File("field.gif");
        WriteBytes(target, {'o', 'l', 'd'});
        // Forked here and not run through Shell, as the signal must go to the renderer's own
        // process id while it is still running. The changes to the environment and to the signals
        // are made in the child alone.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("LD_PRELOAD", SLOW_FSYNC, 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            // A signal ignored here (as in a shell's background job) would stay
            // ignored in the renderer.
            for (const int s : {SIGINT, SIGTERM, SIGHUP})
                std::signal(s, SIG_DFL);
            const int err = ::open(folder.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::execl(FELDVISTA_RENDER, FELDVISTA_RENDER, "--size", "60x4", "--field", "--frames", "4", "-o",
                    target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait for the temporary file beside the target.
        bool seen = false;
        // Waits up to 1000 * 10 ms = 10 s. The folder holds err, the old target and the temporary
        // file when the save is under way, hence the count of 3. The loop stops at once when that
        // is reached, so the signal falls into the slowed fsync.
        for (int wait = 0; wait < 1000 && !seen; ++wait) {
            seen = folder.Entries().size() == 3;
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Not fatal, so that the child is still sent its signal and waited for below when the
        // temporary file did not show up.
        EXPECT_TRUE(seen) << "no temporary file appeared";
        // Its name shows whose it is and is no longer than the target's.
        for (const std::string& name : folder.Entries()) {
            if (name != "err" && name != "field.gif") {
                // The limit of 9 is the length of "field.gif". A temporary name no longer than the
                // target's cannot exceed the file system's limit on names where the target itself
                // fits.
                EXPECT_TRUE(name.starts_with(".fv") && name.size() <= 9) << name;
            }
        }
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An end by the signal itself, not an exit with some status: the caller, a shell for
        // instance, can then see that the program was interrupted. The next line checks that it
        // was the same signal that was sent.
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ": " << Text(folder.File("err"));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "field.gif"})) << "signal " << signal;
        EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    }
}

// --diagram writes the stability diagram the library makes for the settings,
// a well-formed SVG, to a file or to standard output.
TEST(RenderCli, DiagramWritesTheSvg)
{
    TempFolder folder;
    // The extension is in capitals, and --info is given as well: the diagram goes to the file and
    // the readout to standard output, without getting in each other's way.
    const Result r = Render("--left 75 --right 20 --shift 5 --diagram --info -o " + folder.File("plane.SVG"),
                            folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    EXPECT_NE(r.out.find("stability: "), std::string::npos);
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.File("plane.SVG"));
    const std::string svg(bytes.begin(), bytes.end());
    EXPECT_EQ(svg, StabilityDiagramSvg(Settings(75, 20, 5)));
    // The equality with the library says nothing about the form of the text, so it is parsed too.
    // The viewBox is what lets a viewer scale the drawing.
    const XmlTree tree = ParseXml(svg);
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(tree.elements.at(0).name, "svg");
    EXPECT_EQ(tree.elements.at(0).attributes.count("viewBox"), 1u);

    const Result piped = Render("--left 75 --right 20 --shift 5 --diagram -o -", folder.File("err"));
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, svg);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "plane.SVG"}));
}

// --lang chooses the diagram's words; without it the diagram is German
// whatever the environment says, and --info reads the same in every language.
TEST(RenderCli, DiagramInEitherLanguage)
{
    TempFolder folder;
    const std::string settings = "--left 75 --right 20 --shift 5 ";
    const Result english = Render(settings + "--diagram --lang en -o -", folder.File("err"));
    ASSERT_EQ(english.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(english.out, StabilityDiagramSvg(Settings(75, 20, 5), "en"));
    const XmlTree tree = ParseXml(english.out);
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(tree.elements.at(1).text, "Stability diagram of the resonator");
    EXPECT_NE(english.out.find(">concentric<"), std::string::npos);
    // The minus is the character U+2212 and not a hyphen, and the decimal sign follows the
    // language: a point here, a comma in the German text below. The shift of 5 makes L = 410, so
    // g1 = 1 - 410 / 559.18 = 0.267, shown with two decimals.
    EXPECT_NE(english.out.find("g1 = 0.27, g2 = \u22122.74: unstable"), std::string::npos);

    // Three variables that programs commonly take their language from, all set to English. The
    // output must still be the German diagram, so the result of a command does not depend on the
    // machine it runs on.
    const std::vector<std::string> englishMachine = {"LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8", "LANGUAGE=en"};
    const Result plain = Exec({"--left", "75", "--right", "20", "--shift", "5", "--diagram", "-o", "-"},
                              folder.File("err"), englishMachine);
    ASSERT_EQ(plain.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(plain.out, StabilityDiagramSvg(Settings(75, 20, 5)));
    EXPECT_NE(plain.out.find("g1 = 0,27, g2 = \u22122,74: instabil"), std::string::npos);
    const Result german = Render(settings + "--diagram --lang de -o -", folder.File("err"));
    EXPECT_EQ(german.out, plain.out);

    // The other outputs with words take the language as well.
    const Result spectrum = Render("--left 75 --right 75 --spectrum --lang en -o -", folder.File("err"));
    ASSERT_EQ(spectrum.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(spectrum.out, SpectrumSvg(Settings(75, 75, 0), "en"));
    // Shows that the two languages really differ for the spectrum; without that, the equality
    // above would also hold if --lang had no effect.
    EXPECT_NE(spectrum.out, SpectrumSvg(Settings(75, 75, 0), "de"));
    const Result chart = Render("--left 75 --right 75 --ray 20 --ray-chart --lang en -o -", folder.File("err"));
    ASSERT_EQ(chart.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(chart.out, RayChartSvg(Settings(75, 75, 0), 20, DefaultRayBounces, "en"));

    // The readout is meant to be read by programs too, so its names and its decimal point stay the
    // same whatever --lang says.
    const Result info = Render(settings + "--info", folder.File("err"));
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("stability: unstable\n"), std::string::npos) << info.out;
    EXPECT_EQ(Render(settings + "--info --lang en", folder.File("err")).out, info.out);
    EXPECT_EQ(Render(settings + "--info --lang de", folder.File("err")).out, info.out);
}

// The ray is drawn over the picture after the beam, over the field and over
// every frame, as the library draws it.
TEST(RenderCli, RayIsDrawnOverThePictureAndEveryFrame)
{
    TempFolder folder;
    // One row with the beam, one with the field, and one with neither but with its own number of
    // reflections and size. The 40 in the first two is the number used when --bounces is not
    // given.
    const struct {
        std::string args;
        ResonatorInputs inputs;
        int height;
        int bounces;
        bool field;
        bool beam;
    } cases[] = {
        {"--left 75 --right 75 --ray 20 --beam", Settings(75, 75, 0), 20, 40, false, true},
        {"--left 50 --right 80 --ray 20 --field", Settings(50, 80, 0), 20, 40, true, false},
        {"--left 60 --right 64 --shift=-9 --ray 30 --bounces 7 --size 300x100",
         Settings(60, 64, -9, false, false, 300, 100), 30, 7, false, false},
    };
    for (const auto& c : cases) {
        const Result r = Render(c.args + " -o " + folder.File("r.bmp"), folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.args << ": " << Text(folder.File("err"));
        SceneState s = DrawnScene(c.inputs);
        if (c.field)
            ComputeField(s.model, s.picture, {});
        if (c.beam)
            DrawBeam(s.model, s.picture);
        // Copied after the field and the beam, so the check below shows that the ray itself
        // changed pixels. The ray is drawn last, over whatever it crosses.
        const std::vector<Colour> without = s.picture.Pixels();
        DrawRay(TraceRay(s.model, c.height, c.bounces), s.picture);
        EXPECT_NE(s.picture.Pixels(), without) << c.args;
        EXPECT_EQ(ReadBytes(folder.File("r.bmp")), EncodeBmp(s.picture)) << c.args;
    }

    const std::string common = "--left 75 --right 75 --size 300x100 --beam --field --ray 20";
    const Result r = Render(common + " --frames 4 -o " + folder.File("wave.gif"), folder.File("err"));
    ASSERT_EQ(r.status, 0) << Text(folder.File("err"));
    const DecodedGif gif = DecodeGif(ReadBytes(folder.File("wave.gif")));
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The scene is made anew for each frame. Beam and ray are drawn into the picture itself,
        // so a frame drawn over the previous one would start from a picture that already has them.
        SceneState s = DrawnScene(Settings(75, 75, 0, false, false, 300, 100));
        FieldSums sums;
        ComputeFieldSums(s.model, sums);
        DrawFieldFrame(s.model, sums, 90 * i, s.picture);
        DrawBeam(s.model, s.picture);
        DrawRay(TraceRay(s.model, 20), s.picture);
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(i)].pixels, s.picture.Pixels()) << "frame " << i;
    }
}

// The reflection points follow the readout, each number in its shortest
// form; the last line says whether the ray stayed. Points worked out apart
// (python3) at sliders 75/75 and 50/80.
TEST(RenderCli, InfoListsTheRayReflectionsAndHowItEnds)
{
    TempFolder folder;
    const Result stable = Render("--left 75 --right 75 --ray 20 --info", folder.File("err"));
    ASSERT_EQ(stable.status, 0) << Text(folder.File("err"));
    const auto first = stable.out.find("light power after 40 round trips: ");
    ASSERT_NE(first, std::string::npos);
    std::vector<std::string> lines;
    // Starts behind the last of the light's lines and cuts the rest into lines without their
    // newlines. As in the test of the mode's lines, it relies on the output ending with a newline,
    // which makes at reach the size and ends the loop.
    for (auto at = stable.out.find('\n', first) + 1; at < stable.out.size(); at = stable.out.find('\n', at) + 1)
        lines.push_back(stable.out.substr(at, stable.out.find('\n', at) - at));
    // Forty reflections and one line for how the ray ended; the count is checked first since the
    // lines are then taken by index.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines.back(), "ray: stays after 40 reflections");
    // The first point can be checked by hand. The ray runs level at height 20 to the right mirror,
    // whose vertex is at 415. At that height the surface lies 20 * 20 / (2 * 559.18) = 0.358
    // before the vertex, which gives x = 414.642, and y is still 20. Point 40 shows that errors do
    // not build up on the way.
    const struct {
        int k;
        double x;
        double y;
    } points[] = {{1, 414.64222153136654, 20.0},
                  {2, 10.072362193756021, -8.99568389051484},
                  {3, 414.44422246062754, -24.924986455722195},
                  {40, 10.295016677638841, 18.161778252303215}};
    for (const auto& p : points) {
        const std::string& line = lines[static_cast<std::size_t>(p.k - 1)];
        const std::string head = "ray reflection " + std::to_string(p.k) + ": ";
        ASSERT_EQ(line.substr(0, head.size()), head) << line;
        char* end = nullptr;
        const double x = std::strtod(line.c_str() + head.size(), &end);
        // Goes on where the first number ended; strtod skips the blank between them. It then
        // leaves end behind the second number, where the line must be over.
        const double y = std::strtod(end, &end);
        EXPECT_EQ(*end, '\0') << line;
        EXPECT_NEAR(x, p.x, 1e-8) << line;
        EXPECT_NEAR(y, p.y, 1e-8) << line;
    }
    EXPECT_EQ(lines[0], "ray reflection 1: 414.64222153136654 20") << "whole numbers without a point";

    const Result unstable = Render("--left 50 --right 80 --ray 20 --info", folder.File("err"));
    ASSERT_EQ(unstable.status, 0);
    EXPECT_NE(unstable.out.find("\nray reflection 6: 12.3028453692"), std::string::npos) << unstable.out;
    // 32 is the length of that last line with its newline, so it is compared with the very end of
    // the output.
    EXPECT_EQ(unstable.out.substr(unstable.out.size() - 32), "ray: leaves after 6 reflections\n");
    const Result few = Render("--left 75 --right 75 --ray 20 --bounces 3 --info", folder.File("err"));
    const std::string tail = "ray: stays after 3 reflections\n";
    ASSERT_GE(few.out.size(), tail.size());
    EXPECT_EQ(few.out.substr(few.out.size() - tail.size()), tail);
    // With --bounces 3 the third point is the last one listed, and the ray still counts as
    // staying: the run stopped at the limit, not at the mirror's edge.
    EXPECT_NE(few.out.find("\nray reflection 3: "), std::string::npos);
    EXPECT_EQ(few.out.find("ray reflection 4"), std::string::npos);
    const Result edge = Render("--left 0 --right 61 --ray 5 --info", folder.File("err"));
    EXPECT_NE(edge.out.find("\nray: leaves after 4 reflections\n"), std::string::npos) << edge.out;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"err"});
}

// --ray-chart, --spectrum and --spot write what the library makes for the
// settings, to a file or to standard output; --info goes with each.
TEST(RenderCli, ChartSpectrumAndSpotAreWrittenAlone)
{
    TempFolder folder;
    const Result chart = Render("--left 60 --right 64 --shift=-9 --ray 30 --bounces 12 --ray-chart --info -o "
                                    + folder.File("c.svg"),
                                folder.File("err"));
    ASSERT_EQ(chart.status, 0) << Text(folder.File("err"));
    EXPECT_NE(chart.out.find("ray: stays after 12 reflections\n"), std::string::npos) << chart.out;
    EXPECT_EQ(Text(folder.File("c.svg")), RayChartSvg(Settings(60, 64, -9), 30, 12, "de"));
    // Many reflections on an unstable setting, where the prediction
    // overflows: still a chart, exit 0.
    for (const std::string settings : {"--left 0 --right 0 --bounces 1000", "--left 50 --right 80 --bounces 1000",
                                       "--left 0 --right 0 --bounces 328"}) {
        // At this setting the ray leaves the mirrors, and the chart says so in words; looking for
        // them shows that a chart with its text was written, and not just an empty file with
        // status 0.
        const Result many = Render(settings + " --ray 20 --ray-chart -o -", folder.File("err"));
        EXPECT_EQ(many.status, 0) << settings << ": " << Text(folder.File("err"));
        EXPECT_NE(many.out.find("Spiegelrand hinaus"), std::string::npos) << settings;
    }

    const Result spectrum = Render("--left 67 --right 67 --shift 4 --spectrum -o -", folder.File("err"));
    ASSERT_EQ(spectrum.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(spectrum.out, SpectrumSvg(Settings(67, 67, 4), "de"));
    EXPECT_EQ(ParseXml(spectrum.out).error, "");
    // Without a mode the spectrum is still written: its axis and the words.
    ASSERT_EQ(Render("--spectrum -o " + folder.File("none.svg"), folder.File("err")).status, 0);
    EXPECT_NE(Text(folder.File("none.svg")).find("keine stabile Mode"), std::string::npos);

    // The three rows cover both mirrors, the mode used without --tem, BMP and PNG, and a name
    // whose extension is settled only by --format.
    const struct {
        std::string args;
        MirrorSide side;
        TemIndices tem;
        std::string file;
    } spots[] = {
        {"--spot left", MirrorSide::Left, {0, 0}, "l.bmp"},
        {"--spot right --tem 3,1", MirrorSide::Right, {3, 1}, "r.png"},
        {"--spot left --tem 0,2 --format png --size 300x120", MirrorSide::Left, {0, 2}, "l.picture"},
    };
    for (const auto& c : spots) {
        const Result r = Render("--left 60 --right 64 --shift=-9 " + c.args + " -o " + folder.File(c.file),
                                folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.args << ": " << Text(folder.File("err"));
        // The size is read off the row's own arguments, so that the expected picture has the same
        // size as the one asked for, 445 by 150 where the row names none.
        const ResonatorInputs in = Settings(60, 64, -9, false, false,
                                            c.args.find("300x120") == std::string::npos ? 445 : 300,
                                            c.args.find("300x120") == std::string::npos ? 150 : 120);
        // value() throws if there is no mode; the setting 60, 64, -9 is a stable one, so it has a
        // picture to give.
        const Picture expected = SpotPicture(in, c.side, c.tem).value();
        const std::vector<std::uint8_t> bytes = ReadBytes(folder.File(c.file));
        if (c.file == "l.bmp") {
            EXPECT_EQ(bytes, EncodeBmp(expected));
            continue;
        }
        const DecodedPng png = DecodePng(bytes);
        ASSERT_TRUE(png.ok) << c.args;
        // The spot is as wide as the resonator's picture is high: 120 for the size 300x120, and
        // not 300.
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(in.PictureHeight)) << c.args;
        EXPECT_EQ(png.pixels, expected.Pixels()) << c.args;
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"c.svg", "err", "l.bmp", "l.picture", "none.svg", "r.png"}));
}

// --light draws the library's light in place of the field, the beam and
// the ray over it; --trips the flash.
TEST(RenderCli, LightIsDrawnInPlaceOfTheField)
{
    TempFolder folder;
    // Without a number of trips the light is that of the mode, with one it is the flash after so
    // many round trips. 0 is a valid number and not the same as none, which is why trips is
    // optional. The second row has two flat mirrors: the light is drawn there although the readout
    // names no mode.
    const struct {
        std::string args;
        ResonatorInputs inputs;
        RoundTrips trips;
        std::optional<std::int32_t> ray;
        std::string file;
    } cases[] = {
        {"--left 75 --right 75 --light --beam", Settings(75, 75, 0), std::nullopt, std::nullopt, "mode.bmp"},
        {"--left-flat --right-flat --light --trips 5", Settings(30, 30, 0, true, true), 5, std::nullopt, "f5.png"},
        {"--left 60 --right 64 --shift=-9 --light --trips 0 --ray 30", Settings(60, 64, -9), 0, 30, "f0.bmp"},
    };
    for (const auto& c : cases) {
        const Result r = Render(c.args + " -o " + folder.File(c.file), folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.args << ": " << Text(folder.File("err"));
        Picture expected = LightPicture(c.inputs, c.trips);
        // LightPicture takes the inputs and returns only a picture, so the model that the beam and
        // the ray need is built here separately.
        ResonatorModel model = MakeModel(c.inputs);
        SetMinRadius(model);
        if (c.args.find("--beam") != std::string::npos)
            DrawBeam(model, expected);
        if (c.ray)
            DrawRay(TraceRay(model, *c.ray, DefaultRayBounces), expected);
        const std::vector<std::uint8_t> bytes = ReadBytes(folder.File(c.file));
        if (c.file.ends_with(".bmp")) {
            EXPECT_EQ(bytes, EncodeBmp(expected)) << c.args;
            continue;
        }
        const DecodedPng png = DecodePng(bytes);
        ASSERT_TRUE(png.ok) << c.args;
        EXPECT_EQ(png.pixels, expected.Pixels()) << c.args;
    }
}

// --light-chart and --light-profile write the library's charts in the words
// of --lang, alone.
TEST(RenderCli, LightChartsAreWrittenAlone)
{
    TempFolder folder;
    // The first chart is written without --lang and must come in German; the second one asks for
    // English and goes to a file. The number after --light-profile is the round trip whose profile
    // is drawn and is passed on to the library as it is.
    const Result chart = Render("--left 75 --right 75 --light-chart -o -", folder.File("err"));
    ASSERT_EQ(chart.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(chart.out, LightChartSvg(LightOf(Settings(75, 75, 0)), "de"));
    const Result profile = Render("--left-flat --right-flat --light-profile 20 --lang en -o " + folder.File("p.svg"),
                                  folder.File("err"));
    ASSERT_EQ(profile.status, 0) << Text(folder.File("err"));
    EXPECT_EQ(Text(folder.File("p.svg")), LightProfileSvg(LightOf(Settings(30, 30, 0, true, true)), 20, "en"));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"err", "p.svg"}));
}

// The light's lines for every setting, with or without --light, against
// the values worked out apart from the program (a 600-node reference).
TEST(RenderCli, LightLinesFollowTheReadout)
{
    TempFolder folder;
    // The flat mirrors give numbers as well, although their readout says "mode: none": these lines
    // do not depend on the resonator being stable. At 75 and 75 the phase 1.29150 and the width
    // 41.039 are close to the mode's 1.29145 and 41.053 without being equal to them, so the two
    // groups of lines must not be exchanged.
    const struct {
        std::string args;
        double loss, phase, left, right, p1, p40;
    } cases[] = {
        {"--left 75 --right 75", 0.001380, 1.29150, 41.039, 41.039, 0.9210770, 0.6417174},
        {"--left-flat --right-flat --light -o " + folder.File("p.bmp"), 0.132611, 0.25488, 64.157, 64.157, 0.8040239,
         0.003204803},
        {"--left 60 --right 64 --shift=-9", 0.006398, 1.71124, 32.010, 50.685, 0.9269425, 0.4037237},
    };
    for (const auto& c : cases) {
        const Result r = Render(c.args + " --info", folder.File("err"));
        ASSERT_EQ(r.status, 0) << c.args << ": " << Text(folder.File("err"));
        EXPECT_NEAR(Reading(r.out, "light loss"), c.loss, 1e-6) << c.args;
        EXPECT_NEAR(Reading(r.out, "light phase"), c.phase, 1e-5) << c.args;
        EXPECT_NEAR(Reading(r.out, "light width left"), c.left, 1e-3) << c.args;
        EXPECT_NEAR(Reading(r.out, "light width right"), c.right, 1e-3) << c.args;
        // Relative, because the powers differ by orders of magnitude: for the flat mirrors the
        // power after 40 trips is 0.0032, and a fixed tolerance that suits 0.92 would check few of
        // its digits.
        EXPECT_NEAR(Reading(r.out, "light power after 1 round trips"), c.p1, 1e-6 * c.p1) << c.args;
        EXPECT_NEAR(Reading(r.out, "light power after 40 round trips"), c.p40, 1e-6 * c.p40) << c.args;
        // No reference values for the higher modes, only their order: the modes are listed by
        // rising loss, and the power falls with the number of trips. A missing line reads as NaN
        // and fails these checks too.
        EXPECT_GT(Reading(r.out, "light mode 2 loss"), Reading(r.out, "light loss")) << c.args;
        EXPECT_GT(Reading(r.out, "light mode 3 loss"), Reading(r.out, "light mode 2 loss")) << c.args;
        EXPECT_GT(Reading(r.out, "light power after 5 round trips"), Reading(r.out, "light power after 20 round trips"))
            << c.args;
    }
}

} // namespace
