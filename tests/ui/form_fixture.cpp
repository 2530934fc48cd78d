/*
 * Starts the program's forms for each test, draws the reference pictures and answers file dialogs
 * by polling for them. SetUp can replace the save dialog only after StartUp, because it belongs to
 * Form1. TearDown expects both form pointers to be null again, so that the next test gets new
 * forms.
 */
#include "form_fixture.h"

#include "support/scene_fixture.h"

#include "model/field.h"

#include <QApplication>
#include <QTest>

#include <memory>

void FormTest::SetUp()
{
    App().MessageBox = [this](const QString& caption, const QString& text) { messages.push_back({caption, text}); };
    StartUp(App());
    Form1->SaveDialog1.Ask = [this](QWidget*, const TSaveDialog& dialog) {
        offeredNames.push_back(dialog.FileName);
        return saveAnswer();
    };
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

void FormTest::TearDown()
{
    App().DestroyForms();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(AboutBox, nullptr);
}

std::vector<Colour> FormTest::BareScene()
{
    return DrawnScene(FormInputs()).picture.Pixels();
}

std::vector<Colour> FormTest::FieldScene()
{
    SceneState s = DrawnScene(FormInputs());
    ComputeField(s.model, s.picture, {});
    return s.picture.Pixels();
}

void AnswerFileDialog(QTimer& timer, const std::function<void(QFileDialog*)>& answer)
{
    // The count is shared so that it outlives this function; 500 ticks of 10 ms make the five
    // seconds.
    auto waited = std::make_shared<int>(0);
    QObject::connect(&timer, &QTimer::timeout, [&timer, answer, waited] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) {
            if (++*waited > 500)
                timer.stop();
            return;
        }
        timer.stop();
        answer(shown);
    });
    timer.start(10);
}
