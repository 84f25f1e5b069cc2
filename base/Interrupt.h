// Interruption: Ctrl-C (SIGINT) and SIGTERM ask the program to stop. The handler only records the
// signal; the long loops (the checker's passes, the sim's steps, text layout, the game's frames)
// ask InterruptRequested() and leave at the next safe point, so a save being written is finished
// first (each save is one transaction) and the process exits with the usual status 128 + signal.
//
// One flag per process, set from a signal handler and read from any thread: a lock-free atomic.
// Tests set and clear it directly, without signals.
#pragma once

#include <ostream>
#include <string_view>

namespace qm {

// Installs the handlers for SIGINT and SIGTERM, once, before anything else (SDL then leaves them
// alone). A second signal ends the process at once (the default action), so a run stuck where no
// loop asks the flag can still be stopped.
void InstallInterruptHandlers();

// Whether an interruption was asked for, and by which signal (0 when none).
bool InterruptRequested();
int InterruptSignal();
// 128 + the signal, as a shell reports a process ended by it: 130 for SIGINT, 143 for SIGTERM.
int InterruptExitStatus();
// "interrupted (SIGINT)"; for the message a command prints as it leaves.
const char* InterruptDescription();
// Writes "<who>: interrupted (SIGINT)" to `err` and returns InterruptExitStatus(): the way a
// command leaves once a loop saw the flag.
int LeaveInterrupted(std::ostream& err, std::string_view who);

// Records an interruption as the handler does; with 0, forgets it (tests).
void RequestInterrupt(int signal);

}  // namespace qm
