// SaveDialog1: the file-save dialog's settings and the name last chosen.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

struct TSaveDialog;

// Shows Qt's file-save dialog for these settings; returns the chosen name, or
// an empty string when the user cancels.
QString AskForSaveName(QWidget* owner, const TSaveDialog& dialog);

struct TSaveDialog {
    QString DefaultExt = QStringLiteral("BMP");
    QString Filter = QStringLiteral("Windows Bitmap (*.BMP)");
    // Empty at first; after each confirmed choice the full path, offered again next time.
    QString FileName;

    // The dialog itself; replaceable, so that tests never block on it.
    std::function<QString(QWidget* owner, const TSaveDialog& dialog)> Ask = AskForSaveName;

    // True when the user confirmed a name, which FileName then holds.
    bool Execute(QWidget* owner);
};
