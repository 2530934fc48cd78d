// Feldvista's entry point: the application with Qt's translations, its title,
// the main window, then the About box, and the event loop until the main
// window closes.
#include "picture/exception.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    try {
        StartUp(Application);
        Application.Run();
    } catch (const Exception& e) {
        Application.ShowException(e);
    }
    return 0;
}
