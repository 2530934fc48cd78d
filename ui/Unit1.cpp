#include "ui/Unit1.h"

#include "model/controls.h"
#include "model/field.h"
#include "model/settings.h"
#include "picture/save_picture.h"
#include "picture/scene.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/vector_state.h"

#include <QFile>
#include <QRegion>

#include <initializer_list>

TForm1* Form1 = nullptr;

namespace {

// The window's layout as designed, in pixels of its client area below the menu bar.
constexpr QPoint WindowPosition(310, 206);
constexpr QSize ClientSize(579, 342);

constexpr QPoint Label3Position(224, 0);
constexpr QPoint Label1Position(72, 80);
constexpr QPoint Label2Position(416, 80);
constexpr int LabelHeight = 13;
constexpr QRect TrackBar3Rect(16, 24, 553, 45);
constexpr QRect Button1Rect(248, 96, 105, 33);
constexpr QRect TrackBar1Rect(16, 104, 217, 33);
constexpr QRect TrackBar2Rect(360, 104, 217, 33);
constexpr QRect ProgressBar1Rect(248, 136, 105, 17);
constexpr QRect CheckBox1Rect(88, 144, 97, 17);
constexpr QRect CheckBox2Rect(432, 144, 97, 17);
constexpr QRect Image1Rect(QPoint(64, 184), QSize(DesignedPictureWidth, DesignedPictureHeight));

constexpr int ProgressMax = 100;

// A label sizes itself to its text, as designed.
QLabel* NewLabel(QWidget* parent, const QString& text, const QPoint& position)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->setGeometry(QRect(position, QSize(label->width(), LabelHeight)));
    return label;
}

QCheckBox* NewCheckBox(QWidget* parent, const QRect& geometry, const Control& control, const std::string_view language)
{
    auto* box = new QCheckBox(ControlCaption(language, control.caption), parent);
    box->setGeometry(geometry);
    return box;
}

TTrackBar* NewTrackBar(QWidget* parent, const QRect& geometry, const Control& control)
{
    return new TTrackBar(parent, geometry, control.range.min, control.range.max, control.range.start);
}

// The window's controls of the table of controls, where they stand: the three
// sliders with the labels that name them, the two check boxes.
struct WindowSlider {
    const Control& control;
    TTrackBar* TForm1::*slider;
    QRect geometry;
    QLabel* TForm1::*label;
    QPoint labelPosition;
};
const WindowSlider WindowSliders[] = {
    {LeftRadiusControl, &TForm1::TrackBar1, TrackBar1Rect, &TForm1::Label1, Label1Position},
    {RightRadiusControl, &TForm1::TrackBar2, TrackBar2Rect, &TForm1::Label2, Label2Position},
    {ShiftControl, &TForm1::TrackBar3, TrackBar3Rect, &TForm1::Label3, Label3Position},
};

struct WindowBox {
    const Control& control;
    QCheckBox* TForm1::*box;
    QRect geometry;
};
const WindowBox WindowBoxes[] = {
    {LeftFlatControl, &TForm1::CheckBox1, CheckBox1Rect},
    {RightFlatControl, &TForm1::CheckBox2, CheckBox2Rect},
};

} // namespace

TForm1::TForm1(const std::string_view language, QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(Caption(language, "window.caption"));
    setWindowIcon(ProgramIcon());
    setFont(FormFont());
    auto* client = new QWidget(this);
    setCentralWidget(client);
    CreateControls(client, language);
    CreateMenu(language);
    ConnectHandlers();
    BindModel();

    // The client area keeps its designed size below whatever menu bar height
    // the fonts give; the window stays sizeable, the controls stay put.
    resize(ClientSize.width(), ClientSize.height() + MainMenu1->sizeHint().height());
    move(WindowPosition);
    Button1->setFocus();

    SetMinRadius(Model);
    RedrawScene(Model, Image1->Canvas());
    Image1->update();
}

void TForm1::CreateControls(QWidget* client, const std::string_view language)
{
    Image1 = new TImage(client, Image1Rect);

    Button1 = new QPushButton(ControlCaption(language, FieldControl.caption), client);
    Button1->setGeometry(Button1Rect);
    Button1->setFont(DrawButtonFont());
    // Enter presses it like Space does; outside a dialog only an auto-default button does that.
    Button1->setAutoDefault(true);

    for (const WindowSlider& slider : WindowSliders)
        this->*slider.slider = NewTrackBar(client, slider.geometry, slider.control);
    for (const WindowSlider& slider : WindowSliders)
        this->*slider.label = NewLabel(client, Caption(language, slider.control.caption), slider.labelPosition);

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setGeometry(ProgressBar1Rect);
    ProgressBar1->setRange(0, ProgressMax);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    for (const WindowBox& box : WindowBoxes)
        this->*box.box = NewCheckBox(client, box.geometry, box.control, language);

    setTabOrder(Button1, TrackBar1);
    setTabOrder(TrackBar1, TrackBar2);
    setTabOrder(TrackBar2, TrackBar3);
    setTabOrder(TrackBar3, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
}

void TForm1::CreateMenu(const std::string_view language)
{
    MainMenu1 = menuBar();
    Bild1 = MainMenu1->addMenu(ControlCaption(language, "window.menu_picture"));
    speichern1 = Bild1->addAction(ControlCaption(language, "window.menu_save"));
    Info1 = MainMenu1->addAction(ControlCaption(language, "window.menu_about"));
}

void TForm1::ConnectHandlers()
{
    connect(TrackBar1, &TTrackBar::Change, this, Dispatched([this] { TrackBar1Change(TrackBar1); }));
    connect(TrackBar2, &TTrackBar::Change, this, Dispatched([this] { TrackBar2Change(TrackBar2); }));
    connect(TrackBar3, &TTrackBar::Change, this, Dispatched([this] { TrackBar3Change(TrackBar3); }));
    connect(Button1, &QPushButton::clicked, this, Dispatched([this] { Button1Click(Button1); }));
    connect(speichern1, &QAction::triggered, this, Dispatched([this] { speichern1Click(speichern1); }));
    // clicked comes only from the user (mouse or Space), after the box has changed its state.
    connect(CheckBox1, &QCheckBox::clicked, this, Dispatched([this] { CheckBox1Click(CheckBox1); }));
    connect(CheckBox2, &QCheckBox::clicked, this, Dispatched([this] { CheckBox2Click(CheckBox2); }));
    connect(Info1, &QAction::triggered, this, Dispatched([this] { Info1Click(Info1); }));
}

void TForm1::BindModel()
{
    // The thumb's position rather than value(): a slider's notification comes
    // before its value follows the thumb.
    Model.Inputs = [this] {
        Setup setup;
        for (const WindowSlider& slider : WindowSliders)
            SetValue(setup, slider.control, {(this->*slider.slider)->sliderPosition()});
        for (const WindowBox& box : WindowBoxes)
            SetValue(setup, box.control, {(this->*box.box)->isChecked() ? 1 : 0});
        ResonatorInputs inputs = InputsOf(setup, Image1->width(), Image1->height());
        inputs.LeftSliderMax = TrackBar1->maximum();
        inputs.RightSliderMax = TrackBar2->maximum();
        return inputs;
    };
}

void TForm1::TrackBar1Change(QObject*)
{
    RedrawScene(Model, Image1->Canvas());
}

void TForm1::TrackBar2Change(QObject*)
{
    RedrawScene(Model, Image1->Canvas());
}

void TForm1::TrackBar3Change(QObject*)
{
    RedrawScene(Model, Image1->Canvas());
}

void TForm1::Button1Click(QObject*)
{
    // Runs to its end without handling events; input given meanwhile waits in the queue.
    ClearUpperVectorState();
    ComputeField(Model, Image1->Canvas(), [this](const std::int32_t value) { RowProgress(value); });
}

void TForm1::speichern1Click(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    SavePicture(Image1->Canvas(), QFile::encodeName(SaveDialog1.FileName).toStdString());
}

void TForm1::CheckBox1Click(QObject*)
{
    TrackBar1->setEnabled(!CheckBox1->isChecked());
    RedrawScene(Model, Image1->Canvas());
}

void TForm1::CheckBox2Click(QObject*)
{
    TrackBar2->setEnabled(!CheckBox2->isChecked());
    RedrawScene(Model, Image1->Canvas());
}

void TForm1::Info1Click(QObject*)
{
    if (AboutBox != nullptr)
        AboutBox->exec();
}

void TForm1::RowProgress(const std::int32_t value)
{
    ProgressBar1->setValue(value);
    // Paint the new rows now: the computation goes on without returning to the
    // event loop. The progress bar has repainted itself when its value was set.
    centralWidget()->repaint(OwnSurface());
    ClearUpperVectorState();
}

// What the window draws itself, the picture and the labels on its background;
// the controls that draw themselves are left out.
QRegion TForm1::OwnSurface() const
{
    QRegion surface(centralWidget()->rect());
    for (const QWidget* control : std::initializer_list<const QWidget*>{Button1, TrackBar1, TrackBar2, TrackBar3,
                                                                        ProgressBar1, CheckBox1, CheckBox2})
        surface -= control->geometry();
    return surface;
}
