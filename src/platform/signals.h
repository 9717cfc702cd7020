#pragma once
// A request to end the program from outside (SIGTERM, a hangup, SIGINT, SIGQUIT and every other
// signal whose default is to end it): caught so that the terminal is restored first, then raised
// again so that the end reports the signal.
#include <functional>
#include <thread>

// Installs the handlers; a signal that was ignored when the program started stays ignored.
// SIGXFSZ is ignored, so that a write past the file-size limit fails instead.
void install_termination_handlers();
// The signal that asked the program to end, or 0.
int termination_signal();
// Ends the process by the signal that asked for it, with its default action.
[[noreturn]] void end_by_signal(int signal_number);

// A thread that takes none of the signals, so that each one reaches the program's own thread
// and cuts its read or sleep short (a request to end, or a resize for curses). Throws
// std::system_error when the system cannot start one, the caller's signal mask as it was.
std::thread thread_without_signals(std::function<void()> work);

// Thrown by a blocking read or wait once a termination signal has arrived.
struct Terminated {};
