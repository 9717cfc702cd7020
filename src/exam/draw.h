#pragma once
// The random draw of a test from the questions of a working set.
#include <array>
#include <cstdint>

#include "bank/working_sets.h"

struct Exam;
struct QuestionBank;

// Room for more references than the question table can hold.
struct CandidatePool {
    std::array<std::int16_t, 2000> indices{};  // into the question table
    std::int16_t count = 0;
};

// Collects, in one merged pass, every loaded question whose number lies in the ranges.
void collect_candidates(Exam& exam, const QuestionRange* ranges);
// Draws question_count distinct questions of the working set into the test, sorted by number,
// and resets the counters. False, with the test untouched, when the set holds too few.
bool draw_question_set(Exam& exam);
// The number of the first entry's question minus that of the second's.
int compare_entries(const QuestionBank& bank, std::uint16_t first_record,
                    std::uint16_t second_record);
