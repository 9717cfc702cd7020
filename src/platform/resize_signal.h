#pragma once
// Changes of the terminal's size: SIGWINCH is the program's own, so that a resize is taken where
// the program chooses (at the next refresh or key read) and never half-way through by curses.

// Installs the handler. Before the screen library starts, which then leaves the signal alone.
void install_resize_handler();
// True when the size has changed since the last call.
bool take_resize();

struct TerminalSize {
    int rows;
    int cols;
};
// The size as curses would take it: LINES and COLUMNS from the environment where they are set,
// else what the terminal on `fd` says; false when neither tells.
bool terminal_size(int fd, TerminalSize& size);
