// The missed questions of a test, and the retry test made of them.
#include "exam/retry.h"

namespace {

bool is_judged_missed(const TestEntry& entry) {
    if ((entry.status & ENTRY_LOCKED) == 0) return false;
    // Scoring counts an entry never committed as missed, with or without its flag.
    return (entry.status & ENTRY_MISSED) != 0 || (entry.status & ENTRY_COMMITTED) == 0;
}

}  // namespace

MissedEntries judged_missed(const TestState& test) {
    MissedEntries missed;
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        if (!is_judged_missed(test.entries[i])) continue;
        if (missed.count == 0) missed.first = i;
        ++missed.count;
    }
    return missed;
}

void keep_only_missed(TestState& test) {
    std::int16_t kept = 0;
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        if (!is_judged_missed(test.entries[i])) continue;
        test.entries[kept++] = {test.entries[i].record, 0, 0};
    }
    begin_test(test, kept);
}
