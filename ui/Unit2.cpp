#include "ui/Unit2.h"

#include "ui/application.h"
#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/label_layout.h"
#include "ui/placement.h"

#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TAboutBox* AboutBox = nullptr;

namespace {

// The box's layout as designed, for its texts in German; the labels'
// positions are on Panel1. Longer texts wrap and push what is below them down.
constexpr QSize Panel1Size(209, 105);
constexpr QPoint ProductNamePosition(29, 15);
constexpr QPoint VersionPosition(16, 40);
constexpr QPoint Label1Position(24, 56);
constexpr QPoint CopyrightPosition(24, 80);
constexpr QRect CommentsRect(8, 104, 3, 13);
constexpr int LabelHeight = 13;
// What a label keeps clear of the panel's right edge: its bevels and a little air.
constexpr int LabelRightMargin = 4;
// The panel's place on the box, the gap below it and the box's edge below "OK".
constexpr QMargins BoxMargins(8, 8, 8, 10);
constexpr int ButtonGap = 11;
constexpr QSize OKButtonSize(75, 25);

QLabel* NewLabel(TLabelLayout& layout, const QString& text, const QPoint& position, const QFont& font)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    layout.AddText(label, position, LabelHeight);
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

    Panel1 = new TPanel(this, QRect(QPoint(BoxMargins.left(), BoxMargins.top()), Panel1Size));
    auto* labels = new TLabelLayout(Panel1, Panel1Size, LabelRightMargin);
    ProductName = NewLabel(*labels, Caption(language, "about.product_name"), ProductNamePosition, ProductNameFont());
    Version = NewLabel(*labels, Caption(language, "about.line1"), VersionPosition, FormFont());
    Label1 = NewLabel(*labels, Caption(language, "about.line2"), Label1Position, FormFont());
    Copyright = NewLabel(*labels, Caption(language, "about.makers"), CopyrightPosition, FormFont());
    Comments = new QLabel();
    Comments->setWordWrap(true);
    labels->AddFixed(Comments, CommentsRect);

    OKButton = new QPushButton(ControlCaption(language, "about.ok"), this);
    // As designed, or as wide as a longer caption needs with the style's margins beside it.
    const int captionWidth = OKButton->fontMetrics().horizontalAdvance(Caption(language, "about.ok"))
                           + 2 * OKButton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, OKButton);
    OKButton->setFixedSize(std::max(OKButtonSize.width(), captionWidth), OKButtonSize.height());
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // The box is as large as the panel and the button need, and no larger.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(BoxMargins);
    box->setSpacing(ButtonGap);
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(Panel1);
    box->addWidget(OKButton, 0, Qt::AlignHCenter);
    labels->activate();
    box->activate();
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
