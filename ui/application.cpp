/*
 * Starts the program, owns its forms and turns an Exception from an event handler into an error
 * box. StartUp needs a constructed TApplication and must come before Run, which shows the first
 * form adopted. Both notify and the Dispatched wrapper end in ShowException, which goes through
 * the replaceable MessageBox.
 */
#include "ui/application.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "words/language_choice.h"

#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdlib>

namespace {

// An unset variable and an empty one both give an empty view. The view points into the
// environment's own storage, so it holds only while that variable is left unchanged.
std::string_view Variable(const char* name)
{
    const char* const value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

LocaleEnvironment LocaleFromEnvironment()
{
    return {.lcAll = Variable("LC_ALL"),
            .lcMessages = Variable("LC_MESSAGES"),
            .lang = Variable("LANG"),
            .language = Variable("LANGUAGE")};
}

void ShowCriticalBox(const QString& caption, const QString& text)
{
    // The active window may be null; the box then simply has no parent.
    QMessageBox box(QApplication::activeWindow());
    PrepareErrorBox(box, caption, text);
    box.exec();
}

} // namespace

void PrepareErrorBox(QMessageBox& box, const QString& caption, const QString& text)
{
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(caption);
    // A message names files, and a name such as "<b>.BMP" is shown as it is,
    // not taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
}

QString ExceptionText(const QString& message)
{
    // "Disk full" becomes "Disk full.", while a text ending in "." or ")" stays as it is, since
    // neither sorts after the full stop.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv), MessageBox(ShowCriticalBox)
{
    // No application display name: Qt would append it to every window title.
    setDesktopFileName(QStringLiteral("org.feldvista.Feldvista"));
    InstallFontSubstitutes();
    setFont(FormFont());
    setWindowIcon(ProgramIcon());
}

// The forms must go while the QApplication base still exists, because widgets cannot outlive it.
TApplication::~TApplication()
{
    DestroyForms();
}

// Takes ownership of form. The forget function made by CreateForm refers to the caller's pointer
// variable, which must therefore live until the form is destroyed.
void TApplication::Adopt(QWidget* form, std::function<void()> forget)
{
    forms_.push_back({std::unique_ptr<QWidget>(form), std::move(forget)});
}

QWidget* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().form.get();
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        // The entry leaves the list before its form is deleted, so MainForm never returns a form
        // under destruction. The caller's pointer is cleared only afterwards, and a second call
        // finds the list empty.
        OwnedForm last = std::move(forms_.back());
        forms_.pop_back();
        last.form.reset();
        last.forget();
    }
}

void TApplication::Run()
{
    QWidget* const main = MainForm();
    if (main == nullptr)
        return;
    main->setWindowIconText(Title);
    main->show();
    exec();
}

void TApplication::ShowException(const Exception& e)
{
    MessageBox(Title, ExceptionText(QString::fromStdString(e.what())));
}

bool TApplication::LoadQtTranslations(const QLocale& locale)
{
    // The old translator is removed before it is deleted, and even if the new locale turns out to
    // have none; Qt's texts are then untranslated.
    if (qtTranslation_ != nullptr) {
        removeTranslator(qtTranslation_.get());
        qtTranslation_.reset();
    }
    // "qt" gathers the catalogues of all Qt modules; where only the base
    // module's is installed, that one serves.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)
        && !translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    // Qt keeps just the raw pointer, so qtTranslation_ has to hold the translator for as long as
    // it is installed.
    installTranslator(translator.get());
    qtTranslation_ = std::move(translator);
    return true;
}

// Catches what event overrides raise outside a Dispatched handler. The event then counts as
// handled; exceptions of other types pass through.
bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        ShowException(e);
        return true;
    }
}

TApplication* TApplication::Instance()
{
    // Null when no application exists or it is not a TApplication.
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void StartUp(TApplication& Application)
{
    // The language comes first because every later step reads it, and Form1 is created before
    // AboutBox because the first form becomes the main form.
    Application.Language = ChosenLanguage(LocaleFromEnvironment());
    // Qt's dialogs speak the program's language, not the system's.
    Application.LoadQtTranslations(QLocale(QString::fromUtf8(Application.Language)));
    Application.Title = Caption(Application.Language, "window.program_title");
    Application.CreateForm(Form1, Application.Language);
    Application.CreateForm(AboutBox, Application.Language);
}
