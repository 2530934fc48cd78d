// The application object: its title, the forms it owns, the message loop and
// the one place where an Exception raised by an event handler is shown.
#pragma once

#include "picture/exception.h"
#include "words/catalogue.h"

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QMessageBox;

// The message as the error box shows it: a full stop is appended when the
// last character sorts after '.' (a letter or a digit, say).
QString ExceptionText(const QString& message);

// Sets up box as the error box: the critical icon, one OK button, caption as
// its title and text shown literally.
void PrepareErrorBox(QMessageBox& box, const QString& caption, const QString& text);

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Caption of the error box, and the text a task bar shows for the program.
    QString Title;

    // Shows one message box. Replaceable, so that tests never block on one.
    using MessageBoxFunction = std::function<void(const QString& caption, const QString& text)>;
    MessageBoxFunction MessageBox;

    // The language of the program's captions, one with a catalogue.
    std::string_view Language = DefaultLanguage;

    // Creates a form that the application owns and stores it in reference;
    // the first form created is the main form. Any arguments go to the
    // form's constructor.
    template <typename Form, typename... Arguments> void CreateForm(Form*& reference, const Arguments&... arguments)
    {
        reference = new Form(arguments...);
        Adopt(reference, [&reference] { reference = nullptr; });
    }
    QWidget* MainForm() const;
    // Destroys the forms, last created first, and clears their references.
    void DestroyForms();

    // Shows the main form and handles events until it is closed.
    void Run();

    void ShowException(const Exception& e);

    // Qt's own translations for the locale (its dialogs and standard buttons),
    // replacing any loaded before; the program's captions come from the word
    // catalogue instead. Returns whether a translation was found.
    bool LoadQtTranslations(const QLocale& locale);

    // Events whose handler raises an Exception end here, shown, and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    static TApplication* Instance();

private:
    struct OwnedForm {
        std::unique_ptr<QWidget> form;
        std::function<void()> forget;
    };
    void Adopt(QWidget* form, std::function<void()> forget);

    std::vector<OwnedForm> forms_;
    std::unique_ptr<QTranslator> qtTranslation_;
};

// The start-up steps before the message loop, as main runs them: the
// language from the environment (as gettext chooses one), Qt's translations
// for it, the application's title, then the main window and the hidden About
// box in that language.
void StartUp(TApplication& Application);

// Wraps an event handler for QObject::connect: an Exception it raises is shown
// by the application right here, so that it never unwinds through Qt's code.
template <typename Handler> auto Dispatched(Handler handler)
{
    return [handler] {
        try {
            handler();
        } catch (const Exception& e) {
            TApplication::Instance()->ShowException(e);
        }
    };
}
