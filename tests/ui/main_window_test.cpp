// The main window: its start state, the sliders, the check boxes, "Zeichne
// Feld" with its progress bar, focus and tab order.
#include "form_fixture.h"

#include "support/scene_fixture.h"

#include "picture/colour.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <string>

namespace {

// The thumb's rectangle, as the slider's style places it.
QRect ThumbRect(const QSlider* slider)
{
    // initFrom fills in only what all widgets share, and QSlider::initStyleOption, which would
    // copy the rest, is protected. So range, position, steps and ticks are copied by hand; with a
    // field left out, the style could place the thumb elsewhere than on the screen.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

void ClickThumb(QSlider* slider)
{
    QTest::mouseClick(slider, Qt::LeftButton, {}, ThumbRect(slider).center());
}

// A click in the channel, well to the right of the thumb.
void ClickChannelRight(QSlider* slider)
{
    // 40 pixels are far more than one step: the Drag case below moves 10 positions in 20 pixels,
    // so this point lies about 20 positions off. The expected move is still only 2, as for the
    // page keys, and not a jump to the pointer.
    const QRect thumb = ThumbRect(slider);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(thumb.right() + 40, thumb.center().y()));
}

// keyClick sends a press and a release, which is why the key cases of SliderUses expect two
// notifications for one move.
void Key(QWidget* widget, const Qt::Key key)
{
    widget->setFocus();
    QTest::keyClick(widget, key);
}

// The values the bar should report during a computation, with one candidate for each row from 1 to
// height / 2 - 1. For height 150, row 1 gives 1.33, cut to 1, and row 74 gives 98.67, cut to 98,
// where the bar stays. An equal neighbour is dropped because QProgressBar emits valueChanged only
// on a change.
std::vector<int> ExpectedProgress(const int height)
{
    std::vector<int> values;
    for (int row = 1; row < height / 2; ++row) {
        const int value = static_cast<int>(static_cast<double>(row) / height * 200.0);
        if (values.empty() || values.back() != value)
            values.push_back(value);
    }
    return values;
}

std::vector<int> Ints(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& call : spy)
        values.push_back(call.at(0).toInt());
    return values;
}

} // namespace

using MainWindow = FormTest;

TEST_F(MainWindow, StartsWithTheDefaultSceneAndTheDesignedSettings)
{
    EXPECT_EQ(Shown(), DrawnScene(ResonatorInputs{}).picture.Pixels());
    EXPECT_EQ(Form1->Model.MinRadius, 75);
    const ResonatorInputs in = FormInputs();
    EXPECT_EQ(in.LeftSliderPosition, 30);
    EXPECT_EQ(in.RightSliderPosition, 30);
    EXPECT_EQ(in.LeftSliderMax, 100);
    EXPECT_EQ(in.MirrorShift, 0);
    EXPECT_EQ(in.PictureWidth, 445);
    EXPECT_EQ(in.PictureHeight, 150);
    EXPECT_FALSE(in.LeftFlat || in.RightFlat);
    EXPECT_TRUE(Form1->TrackBar1->isEnabled() && Form1->TrackBar2->isEnabled());
    EXPECT_EQ(Form1->ProgressBar1->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
}

TEST_F(MainWindow, CaptionClientAreaAndFonts)
{
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("\"Lumora\" Laser"));
    EXPECT_EQ(Form1->pos(), QPoint(310, 206));
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(579, 342));
    EXPECT_EQ(Form1->centralWidget()->y(), Form1->MainMenu1->height());

    // Growing the window leaves every control where it was.
    const QRect image = Form1->Image1->geometry();
    const QRect button = Form1->Button1->geometry();
    Form1->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(Form1->Image1->geometry(), image);
    EXPECT_EQ(Form1->Button1->geometry(), button);

    // The setup installs the fonts that stand in for the designed ones.
    const QFontInfo form(Form1->Label1->font());
    // QFontInfo describes the font that Qt really found, where QFont would only repeat the
    // requested name. A missing font therefore shows up here.
    EXPECT_TRUE(form.family() == "Liberation Sans" || form.family() == "Tahoma") << form.family().toStdString();
    EXPECT_EQ(form.pixelSize(), 11);
    const QFontInfo button1(Form1->Button1->font());
    EXPECT_EQ(button1.family(), QStringLiteral("Comic Neue"));
    EXPECT_TRUE(button1.bold());
    EXPECT_EQ(button1.pixelSize(), 13);
}

TEST_F(MainWindow, MenuHasSaveUnderBildAndInfoOnTheBar)
{
    const QList<QAction*> bar = Form1->MainMenu1->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("Bild"));
    EXPECT_EQ(bar[0]->menu(), Form1->Bild1);
    EXPECT_EQ(bar[1], Form1->Info1);
    EXPECT_EQ(Form1->Info1->text(), QStringLiteral("Info"));
    EXPECT_EQ(Form1->Info1->menu(), nullptr);
    ASSERT_EQ(Form1->Bild1->actions().size(), 1);
    EXPECT_EQ(Form1->Bild1->actions()[0], Form1->speichern1);
    EXPECT_EQ(Form1->speichern1->text(), QStringLiteral("speichern"));
    for (const QAction* action : {Form1->speichern1, Form1->Info1})
        EXPECT_TRUE(action->shortcut().isEmpty());
}

TEST_F(MainWindow, DrawFieldFillsTheFieldAndLeavesTheBarAt98)
{
    QSignalSpy progress(Form1->ProgressBar1, &QProgressBar::valueChanged);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(Shown(), FieldScene());
    EXPECT_EQ(Form1->ProgressBar1->value(), 98);
    // The order counts too: the values must rise from 1 to 98. On the second click a reset to 0
    // would add an entry and fail the comparison, so the bar has to go from 98 straight to 1.
    EXPECT_EQ(Ints(progress), ExpectedProgress(150));

    // Again, over the first field: the same picture; the bar starts over from the first row.
    const std::vector<Colour> first = Shown();
    progress.clear();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Ints(progress), ExpectedProgress(150));
}

TEST_F(MainWindow, DrawFieldPaintsRowByRowWithoutHandlingQueuedInput)
{
    // Paints of the picture while the button's handler runs.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    // Paints still pending from the window's start are handled before the filter goes in, so that
    // they don't count as the handler's own.
    QApplication::processEvents();
    Form1->Image1->installEventFilter(&counter);

    // A key press that arrives while the field is computed waits until it is done.
    QCoreApplication::postEvent(Form1->TrackBar3, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    // The handler runs inside click. The count reaches 74, one paint for each of the rows 1 to 74,
    // only if the picture is painted at once and the updates are not merged into a later one. The
    // slider stays at 0 only if the handler lets no queued input through.
    Form1->Button1->click();
    EXPECT_GE(counter.paints, 74);
    EXPECT_EQ(Form1->TrackBar3->value(), 0);
    EXPECT_EQ(Shown(), FieldScene());

    QApplication::processEvents();
    EXPECT_EQ(Form1->TrackBar3->value(), 1);
    EXPECT_EQ(Shown(), BareScene());
    Form1->Image1->removeEventFilter(&counter);
}

TEST_F(MainWindow, SpaceAndEnterPressTheButtonThatHoldsTheFocusAtStart)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // The bar is set back so that the 98 below comes from this key and not from the round
        // before.
        Form1->ProgressBar1->setValue(0);
        ASSERT_EQ(QApplication::focusWidget(), Form1->Button1);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(Form1->ProgressBar1->value(), 98);
    }
}

TEST_F(MainWindow, TabVisitsTheControlsInDesignedOrder)
{
    const std::vector<QWidget*> order = {Form1->TrackBar1, Form1->TrackBar2, Form1->TrackBar3,
                                         Form1->CheckBox1, Form1->CheckBox2, Form1->Button1};
    // The walk starts on Button1, which has the focus at start, and six Tabs lead round to it
    // again. Backtab from there must go to CheckBox2.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->CheckBox2);
}

// Every use of a slider or a check box after a computation shows the bare
// scene again, also when the position does not change.
struct ControlUse {
    // ByName makes this the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its suite.
    std::string name;
    std::function<void()> use;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const ControlUse& c, std::ostream* os)
{
    *os << c.name;
}

class AfterDrawField : public FormTest, public ::testing::WithParamInterface<ControlUse> {};

TEST_P(AfterDrawField, ShowsTheBareSceneAgain)
{
    Form1->Button1->click();
    // An ASSERT, because the check below would prove nothing if the field had never been on show.
    ASSERT_EQ(Shown(), FieldScene());
    GetParam().use();
    EXPECT_EQ(Shown(), BareScene());
}

// The lambdas read Form1 only when the test calls them. The table is built before SetUp has made
// the form, so a slider pointer stored here would not be valid.
INSTANTIATE_TEST_SUITE_P(
    ControlUses, AfterDrawField,
    ::testing::Values(ControlUse{"LeftSliderRightKey", [] { Key(Form1->TrackBar1, Qt::Key_Right); }},
                      ControlUse{"LeftSliderThumbClick", [] { ClickThumb(Form1->TrackBar1); }},
                      ControlUse{"RightSliderChannelClick", [] { ClickChannelRight(Form1->TrackBar2); }},
                      ControlUse{"ShiftSliderEndKeyAtTheEnd",
                                 [] {
                                     // 14 is the slider's maximum, so the End key finds nothing to
                                     // move and the use goes by without a change of position.
                                     Form1->TrackBar3->setValue(14);
                                     Key(Form1->TrackBar3, Qt::Key_End);
                                 }},
                      ControlUse{"LeftCheckBoxClick", [] { QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton); }},
                      ControlUse{"RightCheckBoxSpace", [] { Key(Form1->CheckBox2, Qt::Key_Space); }}),
    ByName());

// How each kind of slider use moves the thumb, and how many notifications it gives.
struct SliderUse {
    std::string name;
    std::function<void(QSlider*)> use;
    // The signed change of position, and below it the number of Change signals. The two are
    // independent: a click on the thumb moves nothing yet notifies once, and a channel click moves
    // 2 positions with one notification.
    int move;
    int notifications;
};

void PrintTo(const SliderUse& c, std::ostream* os)
{
    *os << c.name;
}

class SliderUses : public FormTest, public ::testing::WithParamInterface<SliderUse> {};

TEST_P(SliderUses, MoveTheThumbAndRedraw)
{
    TTrackBar* const slider = Form1->TrackBar2;
    QSignalSpy changes(slider, &TTrackBar::Change);
    const int before = slider->value();
    GetParam().use(slider);
    EXPECT_EQ(slider->value(), before + GetParam().move);
    EXPECT_EQ(changes.count(), GetParam().notifications);
    EXPECT_EQ(Form1->Model.RightRadius, SliderToRadius(Form1->Model, slider->value(), 100));
    EXPECT_EQ(Shown(), BareScene());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SliderUses,
                         ::testing::Values(
                             // A key press and its release.
                             SliderUse{"RightKey", [](QSlider* s) { Key(s, Qt::Key_Right); }, 1, 2},
                             SliderUse{"LeftKey", [](QSlider* s) { Key(s, Qt::Key_Left); }, -1, 2},
                             SliderUse{"PageDownKey", [](QSlider* s) { Key(s, Qt::Key_PageDown); }, -2, 2},
                             SliderUse{"PageUpKey", [](QSlider* s) { Key(s, Qt::Key_PageUp); }, 2, 2},
                             // Pressed and released on the thumb without moving it.
                             SliderUse{"ThumbClick", [](QSlider* s) { ClickThumb(s); }, 0, 1},
                             SliderUse{"ChannelClick", [](QSlider* s) { ClickChannelRight(s); }, 2, 1},
                             SliderUse{"Drag",
                                       [](QSlider* s) {
                                           // All offsets start from the thumb's centre before the
                                           // drag, since the thumb moves along with the mouse. 20
                                           // pixels make 10 positions, so the expected move
                                           // depends on the slider's width and range.
                                           const QPoint from = ThumbRect(s).center();
                                           QTest::mousePress(s, Qt::LeftButton, {}, from);
                                           QTest::mouseMove(s, from + QPoint(10, 0));
                                           QTest::mouseMove(s, from + QPoint(20, 0));
                                           QTest::mouseRelease(s, Qt::LeftButton, {}, from + QPoint(20, 0));
                                       },
                                       10, 3}),
                         ByName());

TEST_F(MainWindow, SlidersHaveATickAtEveryPosition)
{
    for (const QSlider* slider : {Form1->TrackBar1, Form1->TrackBar2, Form1->TrackBar3}) {
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(slider->tickInterval(), 1);
    }
    EXPECT_EQ(Form1->TrackBar3->minimum(), -14);
    EXPECT_EQ(Form1->TrackBar3->maximum(), 14);
}

// Each check box flattens its mirror and greys out its slider, which keeps its
// position and gives it back when the box is cleared.
struct FlatMirror {
    std::string name;
    // Member pointers instead of widget pointers, as the table exists before the form does; the
    // test applies them to the current Form1.
    QCheckBox* TForm1::*box;
    TTrackBar* TForm1::*slider;
    // The colour counted in the picture: none of it may be left while the mirror is flat, and some
    // must be back afterwards.
    Colour cross;
    bool ResonatorInputs::*flat;
};

void PrintTo(const FlatMirror& c, std::ostream* os)
{
    *os << c.name;
}

class CheckBoxes : public FormTest, public ::testing::WithParamInterface<FlatMirror> {};

TEST_P(CheckBoxes, DisableAndEnableTheirSliderAtTheSamePosition)
{
    const FlatMirror& m = GetParam();
    QCheckBox* const box = Form1->*m.box;
    TTrackBar* const slider = Form1->*m.slider;
    // One page step leads from the default 30 to 32, so that a slider falling back to its start
    // position would be noticed.
    Key(slider, Qt::Key_PageUp);
    const int position = slider->value();
    ASSERT_EQ(position, 32);

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->value(), position);
    EXPECT_TRUE(FormInputs().*m.flat);
    EXPECT_EQ(Shown(), BareScene());
    EXPECT_EQ(CountColour(Form1->Image1->Canvas(), m.cross), 0u);
    // The radius still follows the greyed-out slider.
    EXPECT_EQ(Form1->Model.LeftRadius, SliderToRadius(Form1->Model, Form1->TrackBar1->value(), 100));
    EXPECT_EQ(Form1->Model.RightRadius, SliderToRadius(Form1->Model, Form1->TrackBar2->value(), 100));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), position);
    EXPECT_EQ(Shown(), BareScene());
    EXPECT_GT(CountColour(Form1->Image1->Canvas(), m.cross), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Mirrors, CheckBoxes,
    ::testing::Values(FlatMirror{"Left", &TForm1::CheckBox1, &TForm1::TrackBar1, Red, &ResonatorInputs::LeftFlat},
                      FlatMirror{"Right", &TForm1::CheckBox2, &TForm1::TrackBar2, Green, &ResonatorInputs::RightFlat}),
    ByName());

// QCheckBox emits toggled but not clicked when setChecked is called. The slider stays enabled and
// the field stays on show here, so a handler that reacted to toggled would fail this test, while a
// mouse click or the space key has to take effect.
TEST_F(MainWindow, ProgrammaticStateChangesOfACheckBoxDoNotRedraw)
{
    Form1->Button1->click();
    const std::vector<Colour> field = Shown();
    Form1->CheckBox1->setChecked(true);
    EXPECT_TRUE(Form1->TrackBar1->isEnabled());
    EXPECT_EQ(Shown(), field);
}
