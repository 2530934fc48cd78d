// The application object: the error display, the start-up sequence, the
// picture's colours on screen and the icon.
#include "form_fixture.h"

#include "support/scene_fixture.h"

#include "ui/icon.h"
#include "ui/image.h"
#include "ui/picture_image.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

struct Message {
    std::string name;
    std::string raw;
    std::string shown;
};

void PrintTo(const Message& c, std::ostream* os)
{
    *os << c.name;
}

class ExceptionMessages : public ::testing::TestWithParam<Message> {};

TEST_P(ExceptionMessages, GetAFullStopWhenTheLastCharacterSortsAfterIt)
{
    EXPECT_EQ(ExceptionText(QString::fromStdString(GetParam().raw)).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExceptionMessages,
    ::testing::Values(Message{"Letter", "Cannot create file /tmp/a.BMP", "Cannot create file /tmp/a.BMP."},
                      Message{"Digit", "ends in a digit 7", "ends in a digit 7."},
                      Message{"Slash", "slash/", "slash/."}, Message{"FullStop", "already.", "already."},
                      Message{"Blank", "blank ", "blank "}, Message{"Bang", "bang!", "bang!"},
                      Message{"Parenthesis", "paren)", "paren)"}, Message{"Dash", "dash-", "dash-"},
                      Message{"Empty", "", ""}),
    ByName());

// The box as the user sees it, also when a file name in the message looks
// like markup.
TEST(ErrorBox, ShowsTheMessageAsWrittenUnderTheTitleWithOneOkButton)
{
    const QString text = QStringLiteral("Cannot create file /tmp/<b>fett</b>.BMP.");
    QMessageBox box;
    PrepareErrorBox(box, ApplicationTitle, text);
    EXPECT_EQ(box.windowTitle(), ApplicationTitle);
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // What a reader of the box gets, markup taken out if the label took it for such.
    QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), text.toStdString());
}

using Application = FormTest;

TEST_F(Application, AnExceptionFromAnEventHandlerIsShownAndTheProgramGoesOn)
{
    struct Throwing : QObject {
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw Exception("Floating point overflow");
            return QObject::event(e);
        }
    } receiver;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, ApplicationTitle);
    EXPECT_EQ(messages[0].text, QStringLiteral("Floating point overflow."));

    // A handler connected to a control's signal is covered the same way.
    QObject::connect(Form1->Button1, &QPushButton::pressed, Form1,
                     Dispatched([] { throw Exception("Invalid floating point operation"); }));
    Form1->Button1->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(Form1->ProgressBar1->value(), 98);
}

TEST_F(Application, RunShowsTheMainFormWithTheTitleForTheTaskBarUntilItCloses)
{
    Form1->hide();
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_FALSE(AboutBox->isVisible());
        Form1->close();
    });
    App().Run();
    EXPECT_EQ(App().MainForm(), Form1);
    EXPECT_EQ(Form1->windowIconText(), ApplicationTitle);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("\"Lumora\" Laser"));
    // Qt would append a display name to every window title.
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QGuiApplication::applicationName());
}

// The Picture's colours arrive unchanged on a target that keeps alpha, both
// converted and painted by Image1's control.
TEST(PictureOnScreen, KeepsItsColoursOnATargetWithAlpha)
{
    const std::vector<Colour> colours = {Black, White, Red, Green, Grey(1), Grey(128), Grey(254), 0x00123456};
    TImage image(nullptr, QRect(0, 0, static_cast<int>(colours.size()), 3));
    Picture& picture = image.Canvas();
    for (int x = 0; x < static_cast<int>(colours.size()); ++x)
        for (int y = 0; y < 3; ++y)
            picture.SetPixel(x, y, colours[static_cast<std::size_t>(x)]);

    QImage converted(image.size(), QImage::Format_ARGB32_Premultiplied);
    converted.fill(Qt::transparent);
    {
        QPainter painter(&converted);
        painter.drawImage(0, 0, PictureToImage(picture));
    }
    QImage painted(image.size(), QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    image.render(&painted);

    for (int x = 0; x < static_cast<int>(colours.size()); ++x) {
        const Colour c = colours[static_cast<std::size_t>(x)];
        const QRgb expected = qRgba(RedOf(c), GreenOf(c), BlueOf(c), 255);
        EXPECT_EQ(ToQRgb(c), expected) << std::hex << c;
        EXPECT_EQ(converted.pixel(x, 1), expected) << std::hex << c;
        EXPECT_EQ(painted.pixel(x, 1), expected) << std::hex << c;
    }
}

// The image keeps what it has converted between paints: a later drawing must
// still show, and the rows around it must stay as they were.
TEST(PictureOnScreen, ShowsWhatIsDrawnAfterAPaint)
{
    TImage image(nullptr, QRect(0, 0, 5, 4));
    Picture& picture = image.Canvas();
    const auto shown = [&image] {
        QImage painted(image.size(), QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        image.render(&painted);
        return painted;
    };
    // Before its first drawing the control shows the window's colour.
    EXPECT_EQ(shown().pixel(2, 2), image.palette().window().color().rgba());
    picture.SetPixel(0, 0, Green);
    EXPECT_EQ(shown().pixel(0, 0), qRgb(0, 0x80, 0));
    const Colour row[3] = {Red, 0x00123456, Black};
    picture.SetPixels(1, 2, row, 3);
    const QImage after = shown();
    EXPECT_EQ(after.pixel(2, 2), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(after.pixel(0, 0), qRgb(0, 0x80, 0));
    EXPECT_EQ(after, PictureToImage(picture).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(Application, ImageShowsTheWholeStartPicture)
{
    QImage shown(Form1->Image1->size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    Form1->Image1->render(&shown);
    EXPECT_EQ(shown, PictureToImage(DrawnScene().picture).convertToFormat(QImage::Format_ARGB32));
}

TEST(ProgramIcon, IsAnOpaqueMagnifierWithARedHandleOnBlack)
{
    const QImage icon = MagnifierImage(32);
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_FALSE(icon.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31)})
        EXPECT_EQ(icon.pixel(corner), qRgb(0, 0, 0));
    const QColor lens = icon.pixelColor(12, 12);
    EXPECT_GT(lens.lightness(), 200);
    const QColor handle = icon.pixelColor(24, 24);
    EXPECT_GT(handle.red(), 150);
    EXPECT_LT(handle.green(), 60);
}

// The icon files installed with the program are renderings of the same picture.
TEST(ProgramIcon, InstalledFilesMatchTheDrawing)
{
    for (const int size : {32, 64, 128}) {
        const std::string file = std::string(FELDVISTA_ICONS) + "/feldvista-" + std::to_string(size) + ".png";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const QImage stored = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
        const QImage drawn = MagnifierImage(size);
        ASSERT_EQ(stored.size(), drawn.size()) << file;
        // Antialiased edges may differ by a step or two between Qt's drawing paths.
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = stored.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 2) << file;
    }
}
