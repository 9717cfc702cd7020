#pragma once
// A new test of the questions missed in the current one.
#include <cstdint>

#include "exam/test_state.h"

// The entries judged wrong, or closed without an answer, among the locked ones. An entry that
// is not locked has not been judged where the user could see it, so it never counts: a test
// taken without feedback and not yet scored has no missed entries.
struct MissedEntries {
    std::int16_t count = 0;
    std::int16_t first = -1;  // the index of the first, -1 when there is none
};
MissedEntries judged_missed(const TestState& test);

// Replaces the test by its judged missed entries, in the same order, with nothing chosen,
// committed or judged, and the counters of a fresh test.
void keep_only_missed(TestState& test);
