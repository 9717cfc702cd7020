#pragma once
// The terminal of the in-process tests: a real curses screen on an xterm of a fixed size, whose
// keys come from a file and whose output goes to another, with a hook before every key read.
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/terminal.h"

class TestTerminal final : public Terminal {
public:
    // Curses takes the size from LINES and COLUMNS, for a file has none; they hold until the next
    // test terminal is made.
    TestTerminal(std::FILE* in, std::FILE* out, int rows = 25, int cols = 80);

    // Called before every key read, so that a test can look at the program between keys.
    void set_key_hook(std::function<void()> hook) { key_hook_ = std::move(hook); }
    int read_key() override {
        if (key_hook_) key_hook_();
        return Terminal::read_key();
    }

private:
    std::function<void()> key_hook_;
};

// Makes the next change of size that the terminal takes, at its next refresh or key read, the
// one to rows x cols, as a resize of a real terminal would.
void resize_test_terminal(int rows, int cols);
