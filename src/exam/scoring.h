#pragma once
// The running score, and the scoring that closes a test and shows its results.
#include <cstdint>

#include "exam/test_state.h"
#include "ui/screen_table.h"

struct Exam;

extern const ScreenItem<TestState> results_table[];

// (done - missed) x 100 / done in 16-bit arithmetic, truncated toward zero; done above 0.
std::int16_t percent_correct(std::int16_t done, std::int16_t missed);

// The entries in use neither committed nor closed by a scoring: what scoring would count as
// missed without judging them.
int unanswered_count(const TestState& test);

void peek_score(Exam& exam);
void score_test(Exam& exam);
