#pragma once
// The answering loop: one question at a time, driven by single keys.
#include "exam/test_state.h"
#include "ui/screen_table.h"

struct Exam;

// The counters in the status box; drawn from its second row when answers are not displayed.
extern const ScreenItem<TestState> status_table[];

// Runs until Esc or Q.
void run_test(Exam& exam);
