#include "tools/interrupt_cleanup.h"

#include "picture/save_picture.h"

#include <csignal>

namespace {

// Only async-signal-safe calls: unlink, then the signal again with its
// default action, which ends the program once this handler returns.
void EndAfterCleanup(const int signal)
{
    RemoveUnfinishedSave();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

void RemoveUnfinishedSaveOnInterrupt()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = EndAfterCleanup;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
