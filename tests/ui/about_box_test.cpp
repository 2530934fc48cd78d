// The About box: its contents, modal showing, the keys that close it or do
// not, and where it appears.
#include "form_fixture.h"

#include "ui/placement.h"

#include <QFont>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Runs inside the box's own event loop once it is up; closes a box that the
// steps left open, so that a failing test does not hang.
void WhileShown(const std::function<void()>& steps)
{
    // The zero timer fires only once an event loop runs, so WhileShown has to be called before the
    // exec or trigger that opens the box. It returns before the steps run, which is why the lambda
    // holds its own copy of them. The -1 differs from both Accepted and Rejected, so a box closed
    // here also fails a check on its result.
    QTimer::singleShot(0, [steps] {
        steps();
        if (AboutBox->isVisible())
            AboutBox->done(-1);
    });
}

void Key(const Qt::Key key)
{
    // Keys go to the widget that has the focus, as they would from a keyboard, or to the box
    // itself when none has it.
    QWidget* const focus = AboutBox->focusWidget() != nullptr ? AboutBox->focusWidget() : AboutBox;
    QTest::keyClick(focus, key);
}

} // namespace

using AboutBoxTest = FormTest;

TEST_F(AboutBoxTest, HoldsTheProgramNameAndItsPurpose)
{
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(AboutBox->size(), QSize(225, 159));
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    EXPECT_EQ(AboutBox->minimumSize(), AboutBox->maximumSize());
    EXPECT_EQ(AboutBox->ProductName->text(), QStringLiteral("Feldvista"));
    EXPECT_TRUE(AboutBox->ProductName->font().bold());
    EXPECT_TRUE(AboutBox->ProductName->font().underline());
    EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("zum Rumspielen und ohne Anspruch"));
    EXPECT_EQ(AboutBox->Label1->text(), QStringLiteral("auf wissenschaftliche Korrektheit"));
    // The German texts where the box was designed for them.
    for (const auto& [label, position] : {std::pair{AboutBox->ProductName, QPoint(29, 15)},
                                          {AboutBox->Version, QPoint(16, 40)},
                                          {AboutBox->Label1, QPoint(24, 56)},
                                          {AboutBox->Copyright, QPoint(24, 80)},
                                          {AboutBox->Comments, QPoint(8, 104)}})
        EXPECT_EQ(label->pos(), position) << label->text().toStdString();
    EXPECT_EQ(AboutBox->Panel1->geometry(), QRect(8, 8, 209, 105));
    EXPECT_EQ(AboutBox->OKButton->geometry(), QRect(75, 124, 75, 25));
    EXPECT_FALSE(AboutBox->Copyright->text().isEmpty());
    EXPECT_TRUE(AboutBox->Comments->text().isEmpty());
    // Every text fits on the panel.
    for (const QLabel* label : {AboutBox->ProductName, AboutBox->Version, AboutBox->Label1, AboutBox->Copyright})
        EXPECT_TRUE(AboutBox->Panel1->rect().contains(label->geometry())) << label->text().toStdString();
    EXPECT_TRUE(AboutBox->OKButton->isDefault());
    // The box already exists before its first showing, but stays hidden.
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(AboutBoxTest, InfoShowsItModallyAndEnterClosesItWithOk)
{
    // These start at values that fail the checks below, so the test cannot pass if the steps never
    // run.
    bool modal = false;
    QWidget* focus = nullptr;
    int progressAfterClick = -1;
    bool openAfterEscape = false;
    WhileShown([&] {
        modal = QApplication::activeModalWidget() == AboutBox;
        focus = AboutBox->focusWidget();
        // The main window takes no input meanwhile: a click that comes
        // through the window system is not delivered.
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                          Form1->Button1->mapTo(Form1, Form1->Button1->rect().center()));
        // Still 0 if the click did not reach Button1; read here, while the box is open.
        progressAfterClick = Form1->ProgressBar1->value();
        // Escape goes first because Return ends the showing. A plain QDialog would close on
        // Escape, but this box is expected to stay open.
        Key(Qt::Key_Escape);
        openAfterEscape = AboutBox->isVisible();
        Key(Qt::Key_Return);
    });
    // The checks that follow rely on this call returning only after the box has closed.
    Form1->Info1->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(focus, AboutBox->OKButton);
    EXPECT_EQ(progressAfterClick, 0);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// One way to close the box and the value exec must then return.
struct Closing {
    std::string name;
    std::function<void()> close;
    int result;
};

// GoogleTest finds this by the type's namespace and prints the name instead of the object's raw
// bytes.
void PrintTo(const Closing& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from FormTest.
class AboutBoxCloses : public FormTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(AboutBoxCloses, AndIsHiddenNotDestroyed)
{
    TAboutBox* const box = AboutBox;
    const QString copyright = box->Copyright->text();
    // The second round shows that closing leaves a box that can be opened again and closes the
    // same way.
    for (int showing = 0; showing < 2; ++showing) {
        WhileShown(GetParam().close);
        EXPECT_EQ(box->exec(), GetParam().result);
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_EQ(AboutBox, box);
    EXPECT_EQ(box->Copyright->text(), copyright);
}

// Key_Enter is the keypad's key; the test above covers Key_Return. Closing the window counts as a
// rejection, unlike the other two ways.
INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloses,
                         ::testing::Values(Closing{"OkButton",
                                                   [] { QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton); },
                                                   QDialog::Accepted},
                                           Closing{"EnterKey", [] { Key(Qt::Key_Enter); }, QDialog::Accepted},
                                           Closing{"CloseButton", [] { AboutBox->close(); }, QDialog::Rejected}),
                         ByName());

TEST_F(AboutBoxTest, FirstShowingCentresOnTheMainWindowLaterOnesKeepTheirPlace)
{
    const QRect main = Form1->frameGeometry();
    QPoint first;
    QSize outer;
    WhileShown([&] {
        // Measured while the box is up, because the frame that the window system adds counts in
        // the centring.
        first = AboutBox->frameGeometry().topLeft();
        outer = AboutBox->frameGeometry().size();
        AboutBox->move(40, 50); // the user moves it
        AboutBox->accept();
    });
    AboutBox->exec();
    EXPECT_EQ(first,
              QPoint(main.x() + (main.width() - outer.width()) / 2, main.y() + (main.height() - outer.height()) / 2));

    // With the main window moved, centring again would put the box somewhere other than 40, 50.
    Form1->move(0, 0);
    QPoint second;
    WhileShown([&] {
        second = AboutBox->frameGeometry().topLeft();
        AboutBox->accept();
    });
    AboutBox->exec();
    EXPECT_EQ(second, QPoint(40, 50));
}

// An owner's rectangle, a box size and the top-left corner expected for the box.
struct Centring {
    std::string name;
    QRect owner;
    QSize box;
    QPoint expected;
};

void PrintTo(const Centring& c, std::ostream* os)
{
    *os << c.name;
}

class CentredPlacement : public ::testing::TestWithParam<Centring> {};

TEST_P(CentredPlacement, HalvesTowardZeroAndClampsAtZero)
{
    EXPECT_EQ(CentredOn(GetParam().owner, GetParam().box), GetParam().expected);
}

// Each axis is owner edge + (owner size - box size) / 2, raised to 0 if negative. Designed: 310 +
// (595 - 231) / 2 = 492 and 206 + (400 - 188) / 2 = 312. LargerThanOwner: (30 - 33) / 2 is -1,
// giving 99, where rounding down would give 98. NegativeLeftOnly shows that the axes are clamped
// separately: x = -10 - 50 = -60 becomes 0, while y = 50 + 30 = 80 stays.
INSTANTIATE_TEST_SUITE_P(Owners, CentredPlacement,
                         ::testing::Values(Centring{"Designed", {310, 206, 595, 400}, {231, 188}, {492, 312}},
                                           Centring{"OddDifferencesTruncated", {0, 0, 100, 100}, {31, 41}, {34, 29}},
                                           // A box larger than its owner: the half is truncated toward zero, not down.
                                           Centring{"LargerThanOwner", {100, 100, 30, 30}, {33, 35}, {99, 98}},
                                           Centring{"NegativeEdgesToZero", {-400, -300, 200, 100}, {231, 188}, {0, 0}},
                                           Centring{"NegativeLeftOnly", {-10, 50, 100, 100}, {200, 40}, {0, 80}}),
                         ByName());
