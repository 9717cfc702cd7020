#pragma once
// The question an entry of the test names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bank/question_bank.h"
#include "exam/test_state.h"

// Every entry of a test names a question of the loaded bank: the draw makes it so and a load
// refuses a session that does not. A reference that names none is a fault of the program, so it
// ends the program instead of showing some other question. Inline, so that the session files and
// the score report, which have no screen, resolve references the same way.
inline const QuestionRecord& question_of(const QuestionBank& bank, std::uint16_t reference) {
    const std::optional<int> index = record_index(reference, bank.question_total);
    if (!index) {
        std::fprintf(stderr, "skelvane: a test entry names no question (reference %u)\n",
                     static_cast<unsigned>(reference));
        std::abort();
    }
    return bank.table[static_cast<std::size_t>(*index)];
}
