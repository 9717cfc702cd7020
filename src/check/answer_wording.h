#pragma once
// Answer wording of a question bank: absolute words (always, never, ...) that a test-wise
// student avoids, and answers that are numbers only, measured per block and for the whole bank.
#include <string>
#include <vector>

#include "check/answer_cues.h"

// Whether a text holds one of the absolute words as a whole word, in any case.
bool has_absolute_word(const char* text);

// Whether an answer is a number and little else: it starts with a number (a sign or "$" before
// it allowed) and no more than three words without a digit stand together anywhere in it, so
// "1,250 feet", "-3 degrees C" and "2 hours 10 minutes" are numbers, "3 takeoffs and 3 landings
// in the same category" is not.
bool is_numeric_answer(const char* text);

// The warning when absolute words are more common among the wrong answers than among the keys,
// or the other way round, by more than a few points; empty when not.
std::vector<std::string> wording_warnings(const std::vector<KeyFacts>& keys);

// A row for each block and the whole bank: questions whose three answers are numbers, and the
// share of wrong answers and of keys with an absolute word.
std::string wording_figures_table(const std::vector<KeyFacts>& keys);
