// Feldvista's entry point: the application with its title, the main window,
// then the About box, and the event loop until the main window closes.
#include "picture/exception.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    try {
        Application.Title = QStringLiteral("Resonator Zelvaro ");
        Application.CreateForm(Form1);
        Application.CreateForm(AboutBox);
        Application.Run();
    } catch (const Exception& e) {
        Application.ShowException(e);
    }
    return 0;
}
