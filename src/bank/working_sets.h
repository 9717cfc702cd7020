#pragma once
// The working sets: named lists of the question numbers a test is drawn from.
#include <cstdint>

// Question numbers from low to high, inclusive. A list of ranges ends with a pair whose low
// equals its high.
struct QuestionRange {
    std::uint16_t low;
    std::uint16_t high;
};

struct WorkingSet {
    const QuestionRange* ranges;
    const char* name;  // as the main menu shows it: at most 19 characters
};

// The subject block a question number lies in, named by its first number: the bank is laid out
// by subject in blocks of a hundred numbers (3400 to 3499 are weather services).
inline int subject_block(int number) {
    return number / 100 * 100;
}

// The first row is the default. Ended by a row of zeros.
extern const WorkingSet working_sets[];
