// Ending on Ctrl-C, a termination signal or a closed terminal while a file is
// being saved removes the save's temporary file before the program ends as
// the signal would have ended it (status 128 + signal in the shell).
#pragma once

// Installs the handlers for SIGINT, SIGTERM and SIGHUP (a signal ignored when
// the program started, as under nohup, stays ignored).
void RemoveUnfinishedSaveOnInterrupt();
