// Changes of the terminal's size, caught by the program's own SIGWINCH handler.
#include "platform/resize_signal.h"

#include <sys/ioctl.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

std::atomic<bool> resized{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void on_resize(int) {
    resized = true;
}

int from_environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? 0 : std::atoi(value);
}

}  // namespace

void install_resize_handler() {
    struct sigaction action {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a waiting key read returns at once
    sigaction(SIGWINCH, &action, nullptr);
}

bool take_resize() {
    return resized.exchange(false);
}

bool terminal_size(int fd, TerminalSize& size) {
    winsize window{};
    const bool asked =
        ioctl(fd, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0;
    const int rows = from_environment("LINES");
    const int cols = from_environment("COLUMNS");
    size.rows = rows > 0 ? rows : window.ws_row;
    size.cols = cols > 0 ? cols : window.ws_col;
    return (rows > 0 || asked) && (cols > 0 || asked);
}
