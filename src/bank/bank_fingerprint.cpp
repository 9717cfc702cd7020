#include "bank/bank_fingerprint.h"

#include <algorithm>

#include "common/fnv1a.h"

std::uint64_t bank_fingerprint(const QuestionBank& bank) {
    std::uint64_t hash = FNV1A_START;
    for (int i = 0; i < bank.question_total; ++i) {
        const QuestionRecord& record = bank.table[static_cast<std::size_t>(i)];
        const std::uint8_t head[] = {static_cast<std::uint8_t>(record.number & 0xFF),
                                     static_cast<std::uint8_t>((record.number >> 8) & 0xFF),
                                     record.answer};
        hash = fnv1a(head, sizeof head, hash);
        // The seven texts lie back to back, each with its NUL, so their ends are hashed too.
        hash = fnv1a(record.question, record.offset_end, hash);
    }
    return hash;
}

std::optional<int> find_question(const QuestionBank& bank, std::int16_t number) {
    const QuestionRecord* first = bank.table.get();
    const QuestionRecord* last = first + bank.question_total;
    // The table is in ascending order of number.
    const QuestionRecord* found = std::lower_bound(
        first, last, number, [](const QuestionRecord& r, std::int16_t n) { return r.number < n; });
    if (found == last || found->number != number) return std::nullopt;
    return static_cast<int>(found - first);
}
