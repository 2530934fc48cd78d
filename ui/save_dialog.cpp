/*
 * Execute passes its own settings to the replaceable Ask, by default AskForSaveName, which builds
 * a new Qt dialog for each call. An empty answer means no choice; any other is stored as an
 * absolute path and preselected next time.
 */
#include "ui/save_dialog.h"

#include "ui/placement.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>

QString AskForSaveName(QWidget* owner, const TSaveDialog& settings)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(settings.Filter);
    dialog.setDefaultSuffix(settings.DefaultExt);
    // Choosing an existing file asks nothing: it is simply replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!settings.FileName.isEmpty())
        dialog.selectFile(settings.FileName);
    if (owner != nullptr && owner->screen() != nullptr) {
        // Sized before the move, because OuterSize reads the dialog's current size to place it.
        dialog.adjustSize();
        // The frame is measured on the owner's top-level window, since a child widget has none.
        dialog.move(ThirdDownOn(owner->screen()->availableGeometry(), OuterSize(dialog, *owner->window())));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool TSaveDialog::Execute(QWidget* owner)
{
    const QString chosen = Ask(owner, *this);
    // Cancelling keeps the FileName of the last confirmed choice.
    if (chosen.isEmpty())
        return false;
    FileName = QFileInfo(chosen).absoluteFilePath();
    return true;
}
