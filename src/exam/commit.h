#pragma once
// Committing an answer: counting, judging and, with immediate feedback, locking and the cues.
#include <cstdint>

struct Console;
struct Exam;

// Commits the current entry's choice, judged against `correct_answer`, the answer code of the
// question on the page.
void commit_answer(Exam& exam, std::uint8_t correct_answer);
void cue_correct(Console& con);
void cue_wrong(Console& con);
