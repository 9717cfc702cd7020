#include "platform/signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// Set by the handler and read by every thread: a lock-free atomic serves both.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

void on_termination(int signal_number) {
    requested = signal_number;
}

// Every signal sent from outside whose default action ends the process. A fault (SIGSEGV and
// the like) is left to end it at once.
constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,
                                       SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};

}  // namespace

void install_termination_handlers() {
    for (const int signal_number : TERMINATION_SIGNALS) {
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = on_termination;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no restart: a blocking read returns at once with EINTR
        sigaction(signal_number, &action, nullptr);
    }
    // A write past the file-size limit then fails with EFBIG, which the save reports like a
    // full disk, instead of ending the program with the terminal left raw.
    std::signal(SIGXFSZ, SIG_IGN);
}

int termination_signal() {
    return requested;
}

void end_by_signal(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    std::_Exit(128 + signal_number);
}

std::thread thread_without_signals(std::function<void()> work) {
    // A new thread starts with its creator's mask, so the mask is full just while it starts,
    // and put back however the start ends.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    struct Restore {
        const sigset_t& mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
    return std::thread(std::move(work));
}
