// The program's language comes from the environment, and Qt's own dialogs
// speak it too: CTest runs this under a German locale, under the C locale
// (German, whatever LANGUAGE says) and under an English one.
#include "form_fixture.h"

#include "ui/save_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <string>

namespace {

struct DialogButtons {
    QString save;
    QString cancel;
};

// Opens the real save dialog from the main window and reads its buttons as
// the user sees them, mnemonic marks left out.
DialogButtons SaveDialogButtons()
{
    // The lambda fills this while AskForSaveName blocks, so it is complete on return. If the
    // button box or a button with one of the two roles is not found, that text stays empty and the
    // caller's comparison fails.
    DialogButtons read;
    QTimer answer;
    AnswerFileDialog(answer, [&](QFileDialog* shown) {
        if (auto* box = shown->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                const QString text = button->text().remove(QLatin1Char('&'));
                // The role picks the button, since the text depends on the language and is itself
                // under test.
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    read.save = text;
                else if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                    read.cancel = text;
            }
        }
        // This stands outside the search for the button box, so the dialog is closed even if none
        // was found; otherwise it would stay open and block the test.
        QMetaObject::invokeMethod(shown, "reject");
    });
    // Called directly and not through SaveDialog1.Ask, which SetUp has replaced by a recorder that
    // opens no dialog.
    AskForSaveName(Form1, Form1->SaveDialog1);
    return read;
}

using Captions = std::map<std::string, QString>;

// Every caption of the window and the About box, as Qt holds them (an access
// key would show as "&").
Captions ShownCaptions(const TApplication& app)
{
    // The keys have to match those of German and English below, so a caption added here needs an
    // entry in both tables. The About box is read without being shown.
    return {
        {"title", app.Title},
        {"window", Form1->windowTitle()},
        {"button", Form1->Button1->text()},
        {"left label", Form1->Label1->text()},
        {"right label", Form1->Label2->text()},
        {"shift label", Form1->Label3->text()},
        {"left box", Form1->CheckBox1->text()},
        {"right box", Form1->CheckBox2->text()},
        {"menu", Form1->Bild1->title()},
        {"save", Form1->speichern1->text()},
        {"about", Form1->Info1->text()},
        {"box title", AboutBox->windowTitle()},
        {"product", AboutBox->ProductName->text()},
        {"line 1", AboutBox->Version->text()},
        {"line 2", AboutBox->Label1->text()},
        {"makers", AboutBox->Copyright->text()},
        {"ok", AboutBox->OKButton->text()},
    };
}

// The comparison is exact, so the space at the end of the title counts. The title, the window
// caption, the product and "OK" are the same in both tables.
const Captions German = {
    {"title", QStringLiteral("Resonator Zelvaro ")},
    {"window", QStringLiteral("\"Lumora\" Laser")},
    {"button", QStringLiteral("Zeichne Feld")},
    {"left label", QStringLiteral("Radius linker Spiegel")},
    {"right label", QStringLiteral("Radius rechter Spiegel")},
    {"shift label", QStringLiteral("Position des rechten Spiegels")},
    {"left box", QStringLiteral("R = unendlich")},
    {"right box", QStringLiteral("R = unendlich")},
    {"menu", QStringLiteral("Bild")},
    {"save", QStringLiteral("speichern")},
    {"about", QStringLiteral("Info")},
    {"box title", QStringLiteral("Info")},
    {"product", QStringLiteral("Feldvista")},
    {"line 1", QStringLiteral("zum Rumspielen und ohne Anspruch")},
    {"line 2", QStringLiteral("auf wissenschaftliche Korrektheit")},
    {"makers", QStringLiteral("Ein Programm der Feldvista-Macher")},
    {"ok", QStringLiteral("OK")},
};

const Captions English = {
    {"title", QStringLiteral("Resonator Zelvaro ")},
    {"window", QStringLiteral("\"Lumora\" Laser")},
    {"button", QStringLiteral("Draw Field")},
    {"left label", QStringLiteral("Radius of the left mirror")},
    {"right label", QStringLiteral("Radius of the right mirror")},
    {"shift label", QStringLiteral("Position of the right mirror")},
    {"left box", QStringLiteral("R = infinite")},
    {"right box", QStringLiteral("R = infinite")},
    {"menu", QStringLiteral("Picture")},
    {"save", QStringLiteral("Save")},
    {"about", QStringLiteral("About")},
    {"box title", QStringLiteral("About")},
    {"product", QStringLiteral("Feldvista")},
    {"line 1", QStringLiteral("for playing around, with no claim")},
    {"line 2", QStringLiteral("to scientific correctness")},
    {"makers", QStringLiteral("A program by the Feldvista makers")},
    {"ok", QStringLiteral("OK")},
};

// Caption by caption, so that a failure names the one that differs.
void ExpectCaptions(const Captions& shown, const Captions& expected)
{
    // Equal sizes, together with a hit for each expected name, mean that both maps have the same
    // keys. A missing name makes at() throw, which GoogleTest reports as a failure. A failed
    // ASSERT leaves only this function, and the calling test goes on.
    ASSERT_EQ(shown.size(), expected.size());
    for (const auto& [name, text] : expected)
        EXPECT_EQ(shown.at(name).toStdString(), text.toStdString()) << name;
}

using GermanLocale = FormTest;
using CLocale = FormTest;
using EnglishLocale = FormTest;

TEST_F(GermanLocale, GermanCaptionsAndDialogs)
{
    // The aliases give one fixture three suite names, so that a run under one locale can select
    // its own suite. The ASSERT ends a run under a different locale with a hint, before one
    // caption after another fails.
    ASSERT_EQ(QLocale::system().language(), QLocale::German) << "run with LANG=de_DE.UTF-8";
    EXPECT_EQ(App().Language, "de");
    ExpectCaptions(ShownCaptions(App()), German);
    const DialogButtons buttons = SaveDialogButtons();
    EXPECT_EQ(buttons.save, QStringLiteral("Speichern"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Abbrechen"));
}

// LANGUAGE=en is set, and ignored under the C locale.
TEST_F(CLocale, GermanCaptionsAndDialogs)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "run with LANG=C";
    EXPECT_EQ(App().Language, "de");
    ExpectCaptions(ShownCaptions(App()), German);
    const DialogButtons buttons = SaveDialogButtons();
    EXPECT_EQ(buttons.save, QStringLiteral("Speichern"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Abbrechen"));
}

TEST_F(EnglishLocale, EnglishCaptionsAndDialogs)
{
    EXPECT_EQ(App().Language, "en");
    ExpectCaptions(ShownCaptions(App()), English);
    // The box keeps its designed size for the English texts (text_fits_test checks every catalogue's fit).
    EXPECT_EQ(AboutBox->size(), QSize(225, 159));
    const DialogButtons buttons = SaveDialogButtons();
    EXPECT_EQ(buttons.save, QStringLiteral("Save"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Cancel"));
}

} // namespace
