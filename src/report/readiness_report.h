#pragma once
// What the score report says of readiness for a 60-question test: a sentence for its top, a
// table by subject for its end, or the same figures as tab-separated records for scripts.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "report/readiness.h"
#include "report/score_report.h"

inline constexpr int READINESS_TEST_QUESTIONS = 60;
// Fewer latest answers than this make the estimate too weak to go by.
inline constexpr int FEW_ANSWERS = 30;

struct Readiness {
    const char* set_name = "";  // the working set the test is drawn from
    bool possible = false;      // a session was read and the bank holds a question of the set
    ReadinessEstimate estimate;
};

// The estimate from the sessions, for a test drawn from the first working set that holds
// every question they asked (the first set when none does).
Readiness readiness_of(const std::vector<SessionReport>& sessions, const QuestionBank& bank);

// Keeps the `count` sessions saved last.
void keep_latest(std::vector<SessionReport>& sessions, std::size_t count);

void print_readiness_sentence(std::FILE* out, const Readiness& readiness);
void print_readiness_subjects(std::FILE* out, const Readiness& readiness);
void print_readiness_records(std::FILE* out, const Readiness& readiness);
