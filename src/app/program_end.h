#pragma once
// The ways the program ends: the farewell, a fatal error at start-up, and the exception that
// carries either out to run_program, where the terminal is restored on every path.
#include <string>

#include "ui/screen_table.h"

struct Console;

// Thrown once the screen work is done and caught where the terminal is restored.
struct ProgramExit {
    int status;
    // What a fatal error could not show whole on the screen, for standard error once the screen
    // has ended; empty when the screen showed all of it.
    std::string after_screen = {};
};

// What a caller wrote on the screen above a fatal error's message for the same failure.
struct FatalDetail {
    std::string lines;        // each ending in a newline
    bool shown_whole = true;  // false when the screen had no room for some of it
};

extern const PlainItem farewell_table[];

// The farewell screen, then the end with status 0.
[[noreturn]] void quit_program(Console& con);
// A start-up failure: the message at row 22, column 10, then the end with status 1. Where the
// screen has no room for all of it, the message and its detail go to standard error as well.
[[noreturn]] void fatal_error(Console& con, const char* message, const FatalDetail& detail = {});
