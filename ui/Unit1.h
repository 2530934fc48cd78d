// The main window: three sliders, two "R = unendlich" check boxes, the button
// "Zeichne Feld" with its progress bar, the picture, and the menu; its
// captions in the language it is made for.
#pragma once

#include "model/resonator.h"
#include "ui/image.h"
#include "ui/save_dialog.h"
#include "ui/trackbar.h"
#include "words/catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include <cstdint>
#include <string_view>

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(std::string_view language = DefaultLanguage, QWidget* parent = nullptr);

    TImage* Image1;
    QPushButton* Button1;
    TTrackBar* TrackBar1;
    TTrackBar* TrackBar2;
    TTrackBar* TrackBar3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QProgressBar* ProgressBar1;
    QMenuBar* MainMenu1;
    QMenu* Bild1;
    QAction* speichern1;
    TSaveDialog SaveDialog1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QAction* Info1;

    // Reads its inputs from the controls above whenever it needs them.
    ResonatorModel Model;

    void TrackBar1Change(QObject* Sender);
    void TrackBar2Change(QObject* Sender);
    void TrackBar3Change(QObject* Sender);
    void Button1Click(QObject* Sender);
    void speichern1Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void Info1Click(QObject* Sender);

    // The field computation's report after each row.
    void RowProgress(std::int32_t value);

private:
    void CreateControls(QWidget* client, std::string_view language);
    void CreateMenu(std::string_view language);
    void ConnectHandlers();
    void BindModel();
    QRegion OwnSurface() const;
};

extern TForm1* Form1;
