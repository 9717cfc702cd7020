// The terminal of the in-process tests, and resizes of it.
#include "support/test_terminal.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

void set_size(int rows, int cols) {
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
}

}  // namespace

TestTerminal::TestTerminal(std::FILE* in, std::FILE* out, int rows, int cols)
    : Terminal(Io{in, out, "xterm"}) {
    set_size(rows, cols);
}

void resize_test_terminal(int rows, int cols) {
    set_size(rows, cols);
    std::raise(SIGWINCH);
}
