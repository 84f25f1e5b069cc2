#include "base/Interrupt.h"

#include <signal.h>

#include <atomic>

namespace qm {

namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is written from a signal handler");

void OnInterrupt(int signal) { g_signal.store(signal, std::memory_order_relaxed); }

}  // namespace

void InstallInterruptHandlers() {
    for (int s : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and waits are restarted: the loops ask the flag, none waits on a signal.
        // The handler is reset as it runs, so the next signal is not caught: a run that no longer
        // asks the flag still ends.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(s, &action, nullptr);
    }
}

bool InterruptRequested() { return g_signal.load(std::memory_order_relaxed) != 0; }

int InterruptSignal() { return g_signal.load(std::memory_order_relaxed); }

int InterruptExitStatus() { return 128 + InterruptSignal(); }

const char* InterruptDescription() {
    switch (InterruptSignal()) {
        case 0:
            return "not interrupted";
        case SIGINT:
            return "interrupted (SIGINT)";
        case SIGTERM:
            return "interrupted (SIGTERM)";
        default:
            return "interrupted";
    }
}

int LeaveInterrupted(std::ostream& err, std::string_view who) {
    err << who << ": " << InterruptDescription() << '\n';
    return InterruptExitStatus();
}

void RequestInterrupt(int signal) { g_signal.store(signal, std::memory_order_relaxed); }

}  // namespace qm
