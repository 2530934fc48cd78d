// The About box "Info": names the program and what it is meant for, in the
// language it is made for.
#pragma once

#include "ui/panel.h"
#include "words/catalogue.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <string_view>

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(std::string_view language = DefaultLanguage, QWidget* parent = nullptr);

    TPanel* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
    QLabel* Label1;

    // At its first showing the box centres itself on the main form; later it
    // comes back where it was last closed.
    void setVisible(bool visible) override;

protected:
    // Escape does nothing: the box has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;
};

extern TAboutBox* AboutBox;
