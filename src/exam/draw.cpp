#include "exam/draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "exam/exam.h"
#include "exam/question_of.h"

namespace {

// The C library's generator as a 15-bit source, 0 to 32767, whatever its own range.
int random_15_bits() {
    return std::rand() & 0x7FFF;
}

}  // namespace

void collect_candidates(Exam& exam, const QuestionRange* ranges) {
    CandidatePool& pool = exam.candidates;
    pool.count = 0;
    const QuestionRange* range = ranges;
    for (std::int16_t index = 0; index < exam.bank.question_total; ++index) {
        const std::int16_t number = exam.bank.table[index].number;
        while (number > range->high) {
            ++range;
            // Every record left lies above the last range.
            if (range->low == range->high) return;
        }
        if (number >= range->low) pool.indices[pool.count++] = index;
    }
}

int compare_entries(const QuestionBank& bank, std::uint16_t first_record,
                    std::uint16_t second_record) {
    return question_of(bank, first_record).number - question_of(bank, second_record).number;
}

bool draw_question_set(Exam& exam) {
    collect_candidates(exam, working_sets[exam.settings.working_set].ranges);
    CandidatePool& pool = exam.candidates;
    const std::int16_t count = exam.settings.question_count;
    if (count < 1 || pool.count < count) return false;
    TestState& test = exam.test;
    for (std::int16_t i = 0; i < count; ++i) {
        TestEntry& entry = test.entries[i];
        entry.choice = 0;
        entry.status = 0;
        const int k = random_15_bits() % pool.count;
        entry.record = record_reference(pool.indices[k]);
        // Close the gap, so the pool stays in order and never offers a question twice.
        std::memmove(&pool.indices[k], &pool.indices[k + 1],
                     sizeof(pool.indices[0]) * static_cast<std::size_t>(pool.count - k - 1));
        --pool.count;
    }
    std::sort(test.entries.begin(), test.entries.begin() + count,
              [&](const TestEntry& a, const TestEntry& b) {
                  return compare_entries(exam.bank, a.record, b.record) < 0;
              });
    begin_test(test, count);
    return true;
}
