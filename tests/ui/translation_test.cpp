// Qt's own dialogs speak the system's language once start-up has run: CTest
// runs this twice, under a German locale and under the C locale.
#include "form_fixture.h"

#include "ui/save_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

namespace {

struct DialogButtons {
    QString save;
    QString cancel;
};

// Opens the real save dialog from the main window and reads its buttons as
// the user sees them, mnemonic marks left out.
DialogButtons SaveDialogButtons()
{
    DialogButtons read;
    QTimer answer;
    AnswerFileDialog(answer, [&](QFileDialog* shown) {
        if (auto* box = shown->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                const QString text = button->text().remove(QLatin1Char('&'));
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    read.save = text;
                else if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                    read.cancel = text;
            }
        }
        QMetaObject::invokeMethod(shown, "reject");
    });
    AskForSaveName(Form1, Form1->SaveDialog1);
    return read;
}

using GermanLocale = FormTest;
using CLocale = FormTest;

TEST_F(GermanLocale, SaveDialogSaysSpeichernAndAbbrechen)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::German) << "run with LANG=de_DE.UTF-8";
    const DialogButtons buttons = SaveDialogButtons();
    EXPECT_EQ(buttons.save, QStringLiteral("Speichern"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Abbrechen"));
    // The program's own captions stay as they are.
    EXPECT_EQ(Form1->Button1->text(), QStringLiteral("Zeichne Feld"));
}

TEST_F(CLocale, SaveDialogSaysSaveAndCancel)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "run with LC_ALL=C";
    const DialogButtons buttons = SaveDialogButtons();
    EXPECT_EQ(buttons.save, QStringLiteral("Save"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Cancel"));
}

} // namespace
