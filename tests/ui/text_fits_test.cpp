// Every catalogue's words fit the window and the About box: each caption
// whole, inside its place and clear of the other controls. A made-up
// language, German with every word 40 % longer, shows that the About box
// grows for long texts; twice as long, that the window's check finds a
// caption pushed out of its place.
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/captions.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Misfits = std::vector<std::string>;

std::string Quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// The window's captions: a label as wide as its text, inside the client area
// and on no other control; a check box's or button's text within its width.
Misfits WindowMisfits(TForm1& form)
{
    form.layout()->activate();
    Misfits found;
    const QWidget* client = form.centralWidget();
    for (QLabel* label : {form.Label1, form.Label2, form.Label3}) {
        const QRect needed(label->pos(), label->sizeHint());
        if (!client->rect().contains(needed))
            found.push_back(Quoted(label->text()) + " runs out of the window");
        for (const QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && needed.intersects(other->geometry()))
                found.push_back(Quoted(label->text()) + " runs into a " + other->metaObject()->className());
        }
    }
    for (QAbstractButton* control :
         std::initializer_list<QAbstractButton*>{form.CheckBox1, form.CheckBox2, form.Button1}) {
        if (control->sizeHint().width() > control->width())
            found.push_back(Quoted(control->text()) + " is too narrow for its text");
    }
    if (form.MainMenu1->sizeHint().width() > form.width())
        found.push_back("the menu bar is wider than the window");
    return found;
}

// The About box: every text whole inside the panel's bevels, the panel and
// "OK" inside the box, one below the other.
Misfits AboutMisfits(TAboutBox& box)
{
    box.Panel1->layout()->activate();
    box.layout()->activate();
    Misfits found;
    const QRect inner = box.Panel1->rect().adjusted(2, 2, -2, -2);
    for (QLabel* label : {box.ProductName, box.Version, box.Label1, box.Copyright}) {
        if (!inner.contains(label->geometry()))
            found.push_back(Quoted(label->text()) + " runs out of the panel");
        const bool whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                             : label->sizeHint().width() <= label->width();
        if (!whole)
            found.push_back(Quoted(label->text()) + " is cut");
    }
    if (!box.rect().contains(box.Panel1->geometry()) || !box.rect().contains(box.OKButton->geometry()))
        found.push_back("the panel or OK runs out of the box");
    if (box.OKButton->y() < box.Panel1->geometry().bottom())
        found.push_back("OK overlaps the panel");
    const int caption = box.OKButton->fontMetrics().horizontalAdvance(box.OKButton->text())
                      + 2 * box.OKButton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, box.OKButton);
    if (caption > box.OKButton->width())
        found.push_back(Quoted(box.OKButton->text()) + " is too narrow for its text");
    return found;
}

class TextsFit : public ::testing::TestWithParam<std::string_view> {};

TEST_P(TextsFit, InTheWindowAndTheAboutBox)
{
    TForm1 form(GetParam());
    TAboutBox box(GetParam());
    EXPECT_EQ(WindowMisfits(form), Misfits{});
    EXPECT_EQ(AboutMisfits(box), Misfits{});
}

INSTANTIATE_TEST_SUITE_P(EveryCatalogue, TextsFit, ::testing::ValuesIn(LanguageCodes()),
                         [](const ::testing::TestParamInfo<std::string_view>& p) { return std::string(p.param); });

// Each word `by` longer (0.4: 40 %, rounded up), made of its own letters, so
// that lines break where they would.
QString Longer(const QString& text, const double by)
{
    QStringList words;
    for (const QString& word : text.split(QLatin1Char(' ')))
        words << (word + word).left(static_cast<int>(std::ceil(word.size() * (1 + by))));
    return words.join(QLatin1Char(' '));
}

// German with every text `by` longer; the product's name stays, as in every language.
void Lengthen(TForm1& form, TAboutBox& box, const double by)
{
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, box.Version, box.Label1, box.Copyright})
        label->setText(Longer(label->text(), by));
    for (QAbstractButton* control :
         std::initializer_list<QAbstractButton*>{form.CheckBox1, form.CheckBox2, form.Button1, box.OKButton})
        control->setText(Longer(control->text(), by));
}

TEST(LongerTexts, TheAboutBoxGrowsDownForThemAndKeepsItsWidth)
{
    TForm1 form("de");
    TAboutBox box("de");
    const QSize designed = box.size();
    Lengthen(form, box, 0.4);
    EXPECT_EQ(AboutMisfits(box), Misfits{});
    EXPECT_EQ(box.width(), designed.width());
    EXPECT_GT(box.height(), designed.height());
    // Each line below the one before it, in the designed order.
    EXPECT_LT(box.Version->geometry().bottom(), box.Label1->y());
    EXPECT_LT(box.Label1->geometry().bottom(), box.Copyright->y());
}

TEST(LongerTexts, TwiceAsLongPushTheWindowsCaptionsOutAndTheCheckNamesThem)
{
    TForm1 form("de");
    TAboutBox box("de");
    Lengthen(form, box, 1.0);
    EXPECT_EQ(AboutMisfits(box), Misfits{});
    const Misfits window = WindowMisfits(form);
    const auto named = [&window](const QWidget* control) {
        const QString text = control->property("text").toString();
        return std::any_of(window.begin(), window.end(),
                           [&text](const std::string& m) { return m.starts_with(Quoted(text)); });
    };
    for (const QWidget* control : {static_cast<QWidget*>(form.Label2), static_cast<QWidget*>(form.CheckBox2),
                                   static_cast<QWidget*>(form.Button1)})
        EXPECT_TRUE(named(control)) << ::testing::PrintToString(window);
}

} // namespace
