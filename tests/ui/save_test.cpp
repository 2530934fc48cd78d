// "Bild" -> "speichern": the file written, the name remembered, cancelling,
// and a save that fails.
#include "form_fixture.h"

#include "support/files.h"

#include "picture/bmp.h"

#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Writes feldvista-render's picture for the arguments and returns its bytes.
std::vector<std::uint8_t> Rendered(const std::string& args, const TempFolder& folder)
{
    // args goes into the shell command as it is, so one string may carry several options, such as
    // "--left 66 --shift -6". The check below is an EXPECT because an ASSERT can't stand in a
    // function that returns a value.
    const std::string file = folder.File("rendered.bmp");
    const std::string command = std::string(FELDVISTA_RENDER) + " " + args + " -o " + file;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(file);
}

QString Name(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace

struct SaveCase {
    std::string name;
    std::function<void()> settle; // brings the window into the state to save
    std::string renderArgs;       // the same state for feldvista-render
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavingThe : public FormTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingThe, WritesWhatTheRendererWritesForTheSameSettings)
{
    TempFolder folder;
    GetParam().settle();
    const std::vector<Colour> before = Shown();
    const std::string file = folder.File("picture.BMP");
    // SetUp's recorder calls saveAnswer at each save, so a new answer counts from the next trigger
    // on. This one refers to local variables and must not be called once the test body has ended.
    saveAnswer = [&] { return Name(file); };

    Form1->speichern1->trigger();
    EXPECT_TRUE(messages.empty());
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    // 54 bytes of headers and 445 * 150 pixels of 4 bytes each: 54 + 267000 = 267054.
    EXPECT_EQ(bytes.size(), 267054u);
    // The file is held against the canvas on screen and then against the output of the separate
    // renderer program, so the test also fails when the window and the renderer drift apart.
    EXPECT_EQ(bytes, EncodeBmp(Form1->Image1->Canvas()));
    EXPECT_EQ(bytes, Rendered(GetParam().renderArgs, folder));
    EXPECT_EQ(Shown(), before);
}

INSTANTIATE_TEST_SUITE_P(Picture, SavingThe,
                         ::testing::Values(SaveCase{"StartScene", [] {}, ""},
                                           SaveCase{"Field", [] { Form1->Button1->click(); }, "--field"},
                                           SaveCase{"MovedAndFlatMirrors",
                                                    [] {
                                                        // The options take slider positions, not radii: 66
                                                        // on TrackBar1 is "--left 66". The box gets a real
                                                        // click because setChecked alone redraws nothing.
                                                        Form1->TrackBar1->setValue(66);
                                                        Form1->TrackBar3->setValue(-6);
                                                        QTest::mouseClick(Form1->CheckBox2, Qt::LeftButton);
                                                    },
                                                    "--left 66 --shift -6 --right-flat"},
                                           SaveCase{"FieldOfMovedMirrors",
                                                    [] {
                                                        Form1->TrackBar2->setValue(90);
                                                        Form1->TrackBar3->setValue(14);
                                                        QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton);
                                                        // The button comes last, since using a slider or a
                                                        // box brings back the bare scene.
                                                        Form1->Button1->click();
                                                    },
                                                    "--right 90 --shift 14 --left-flat --field"}),
                         ByName());

using Saving = FormTest;

TEST_F(Saving, OffersTheLastChosenNameAgainAndReplacesWithoutAsking)
{
    TempFolder folder;
    const std::string first = folder.File("erstes.BMP");
    const std::string second = folder.File("zweites.BMP");
    // This target already exists with three bytes, so equal files at the end show that its old
    // content was replaced.
    WriteBytes(second, {'a', 'l', 't'});

    saveAnswer = [&] { return Name(first); };
    Form1->speichern1->trigger();
    saveAnswer = [&] { return Name(second); };
    Form1->speichern1->trigger();
    // An empty answer stands for cancelling. The third save is there to record which name is
    // offered after the second one, and it must leave FileName at that name.
    saveAnswer = [] { return QString(); };
    Form1->speichern1->trigger();

    ASSERT_EQ(offeredNames.size(), 3u);
    EXPECT_EQ(offeredNames[0], QString());
    EXPECT_EQ(offeredNames[1], Name(first));
    EXPECT_EQ(offeredNames[2], Name(second));
    EXPECT_EQ(Form1->SaveDialog1.FileName, Name(second));
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Saving, CancelWritesNothingAndShowsNothing)
{
    TempFolder folder;
    // The name is only remembered and the file is never created, so the folder has to stay empty.
    // saveAnswer keeps its default, the empty answer.
    Form1->SaveDialog1.FileName = Name(folder.File("vorher.BMP"));
    const std::vector<Colour> before = Shown();
    Form1->speichern1->trigger();
    EXPECT_EQ(offeredNames.size(), 1u);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Form1->SaveDialog1.FileName, Name(folder.File("vorher.BMP")));
    EXPECT_EQ(Shown(), before);
}

// A save that fails shows the error box with the application's title and
// leaves the picture and any existing file as they were.
struct FailingTarget {
    std::string name;
    std::function<std::string(const TempFolder&)> prepare; // returns the name to save to
};

void PrintTo(const FailingTarget& c, std::ostream* os)
{
    *os << c.name;
}

class FailedSave : public FormTest, public ::testing::WithParamInterface<FailingTarget> {};

TEST_P(FailedSave, ShowsTheErrorAndChangesNothing)
{
    TempFolder folder;
    const std::string target = GetParam().prepare(folder);
    // The listing is taken after prepare, so a file or folder that the case itself puts there is
    // part of the expected state.
    const std::vector<std::string> entries = folder.Entries();
    // Only a regular file has bytes to compare. For a missing path or a folder, old stays empty
    // and the comparison below is skipped.
    const std::vector<std::uint8_t> old = std::filesystem::is_regular_file(target) ? ReadBytes(target)
                                                                                   : std::vector<std::uint8_t>{};
    // With the field on show, a failed save that went back to the bare scene would be noticed.
    Form1->Button1->click();
    const std::vector<Colour> before = Shown();
    saveAnswer = [&] { return Name(target); };

    Form1->speichern1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, ApplicationTitle);
    EXPECT_EQ(messages[0].text, Name("Cannot create file " + target + "."));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(folder.Entries(), entries);
    if (!old.empty()) {
        EXPECT_EQ(ReadBytes(target), old);
    }

    // The window goes on working.
    QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton);
    EXPECT_EQ(Shown(), BareScene());
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedSave,
                         ::testing::Values(FailingTarget{"MissingFolder",
                                                         [](const TempFolder& f) { return f.File("fehlt/bild.BMP"); }},
                                           FailingTarget{"ReadOnlyFile",
                                                         [](const TempFolder& f) {
                                                             const std::string file = f.File("schreibgeschuetzt.BMP");
                                                             // The mode set below takes away write permission for
                                                             // ordinary users only. Root may still open such a
                                                             // file for writing, so this case needs a run under a
                                                             // normal account.
                                                             WriteBytes(file, {'a', 'l', 't'});
                                                             ::chmod(file.c_str(), 0444);
                                                             return file;
                                                         }},
                                           FailingTarget{"Folder",
                                                         [](const TempFolder& f) {
                                                             std::filesystem::create_directory(f.File("ordner.BMP"));
                                                             return f.File("ordner.BMP");
                                                         }}),
                         ByName());

// The real dialog, driven from inside its own event loop.
TEST_F(Saving, QtDialogHasTheOneFileTypeAndAddsTheDefaultSuffix)
{
    TempFolder folder;
    // A dialog of its own, because SetUp has put a recorder into Form1->SaveDialog1.Ask and no
    // QFileDialog would come up through that.
    TSaveDialog dialog;
    dialog.FileName = Name(folder.File("vorher.BMP"));
    QStringList filters;
    QString suffix;
    QStringList offered;
    // Starts as true so that the check at the end fails if the callback never ran.
    bool confirms = true;
    QTimer answer;
    // Armed before Execute, which blocks until the dialog closes. The lambda runs from the timer
    // in the meantime and fills the locals it refers to.
    AnswerFileDialog(answer, [&](QFileDialog* shown) {
        filters = shown->nameFilters();
        suffix = shown->defaultSuffix();
        offered = shown->selectedFiles();
        confirms = !shown->testOption(QFileDialog::DontConfirmOverwrite);
        // A visible dialog leaves its name field alone in selectFile while the
        // field has the keyboard focus, which it may or may not have been given
        // by now; without the focus the name is taken as if typed there.
        if (QWidget* focused = shown->focusWidget())
            focused->clearFocus();
        shown->selectFile(Name(folder.File("neu")));
        // accept is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(shown, "accept");
    });
    ASSERT_TRUE(dialog.Execute(Form1));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Windows Bitmap (*.BMP)")});
    EXPECT_EQ(suffix, QStringLiteral("BMP"));
    EXPECT_EQ(offered, QStringList{Name(folder.File("vorher.BMP"))});
    EXPECT_FALSE(confirms);
    // The name went in as "neu"; the default suffix makes it "neu.BMP".
    EXPECT_EQ(dialog.FileName, Name(folder.File("neu.BMP")));
}
