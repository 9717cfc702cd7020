#pragma once
// The one question that guards answers not yet saved, asked wherever they would be lost.

struct Console;
struct TestState;

enum class Discarding {
    quit,     // the program is about to end
    replace,  // a new draw, a load or a retry is about to take the test's place
};

// True when the test may go: at once when no answer was given since it was drawn, loaded or
// saved, otherwise when the user answers Y to the question on the alert row (N or Esc keeps it).
bool confirm_discard(Console& con, const TestState& test, Discarding what);
