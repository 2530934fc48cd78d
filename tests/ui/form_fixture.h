// The program's two forms made by the program's own start-up, with the message
// box and the save dialog replaced by recorders, so that no test blocks on either.
#pragma once

#include "model/resonator.h"
#include "picture/picture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct ShownMessage {
    QString caption;
    QString text;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static TApplication& App() { return *TApplication::Instance(); }

    // The model's inputs as the controls hold them now.
    static ResonatorInputs FormInputs() { return Form1->Model.Inputs(); }
    static const std::vector<Colour>& Shown() { return Form1->Image1->Canvas().Pixels(); }
    // The bare scene, and the scene with its field, for the controls' settings.
    static std::vector<Colour> BareScene();
    static std::vector<Colour> FieldScene();

    std::vector<ShownMessage> messages;
    // What the save dialog is given each time, and what it answers.
    std::vector<QString> offeredNames;
    std::function<QString()> saveAnswer = [] { return QString(); };
};

// Answers the next file dialog that comes up, from inside its own event loop:
// `answer` is given the dialog once it is shown. A dialog that never comes up
// ends the wait after about five seconds. The timer must outlive the dialog.
void AnswerFileDialog(QTimer& timer, const std::function<void(QFileDialog*)>& answer);

// Names parameterised cases after their name member.
struct ByName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& param) const
    {
        return param.param.name;
    }
};

inline const QString ApplicationTitle = QStringLiteral("Resonator Zelvaro ");
