/*
 * Builds a small fixed-size dialog from designed pixel positions and changes two of QDialog's
 * habits: where it first appears and how it takes Escape. The constructor lays the texts out on a
 * panel with the OK button below it. The main window runs the box with exec, which shows it
 * through setVisible, so the placing happens just before it appears.
 */
#include "ui/Unit2.h"

#include "ui/application.h"
#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/placement.h"

#include <QKeyEvent>

TAboutBox* AboutBox = nullptr;

namespace {

// The box's layout as designed; the labels' positions are on Panel1.
constexpr QSize ClientSize(225, 159);
constexpr QRect Panel1Rect(8, 8, 209, 105);
constexpr QPoint ProductNamePosition(29, 15);
constexpr QPoint VersionPosition(16, 40);
constexpr QPoint Label1Position(24, 56);
constexpr QPoint CopyrightPosition(24, 80);
constexpr QRect CommentsRect(8, 104, 3, 13);
// 75 wide at x = 75 in a client area 225 wide, so 75 pixels stay free on either side.
constexpr QRect OKButtonRect(75, 124, 75, 25);
constexpr int LabelHeight = 13;

// The font has to be set before adjustSize, which measures the text with it; of the measured size
// only the width is kept.
QLabel* NewLabel(QWidget* parent, const QString& text, const QPoint& position, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->adjustSize();
    label->setGeometry(QRect(position, QSize(label->width(), LabelHeight)));
    return label;
}

QFont ProductNameFont()
{
    QFont font = FormFont();
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

} // namespace

TAboutBox::TAboutBox(const std::string_view language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(Caption(language, "about.title"));
    setFont(FormFont());
    setFixedSize(ClientSize);

    Panel1 = new TPanel(this, Panel1Rect);
    ProductName = NewLabel(Panel1, Caption(language, "about.product_name"), ProductNamePosition, ProductNameFont());
    Version = NewLabel(Panel1, Caption(language, "about.line1"), VersionPosition, FormFont());
    Copyright = NewLabel(Panel1, Caption(language, "about.makers"), CopyrightPosition, FormFont());
    Comments = new QLabel(Panel1);
    Comments->setGeometry(CommentsRect);
    Comments->setWordWrap(true);
    Label1 = NewLabel(Panel1, Caption(language, "about.line2"), Label1Position, FormFont());

    OKButton = new QPushButton(ControlCaption(language, "about.ok"), this);
    OKButton->setGeometry(OKButtonRect);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    OKButton->setFocus();
}

void TAboutBox::setVisible(const bool visible)
{
    // Qt marks a window that has been placed explicitly; until then this is its first showing.
    if (visible && !testAttribute(Qt::WA_Moved)) {
        // move sets WA_Moved, so later showings skip this step. It has to come before
        // QDialog::setVisible, which otherwise chooses a place itself, as it does when there is no
        // other main form.
        if (const QWidget* const main = TApplication::Instance()->MainForm(); main != nullptr && main != this)
            move(CentredOn(main->frameGeometry(), OuterSize(*this, *main)));
    }
    QDialog::setVisible(visible);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the box on Escape. Accepting the event marks it as handled; other keys,
    // such as Enter for the default button, still reach QDialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
