// Resolving an entry's reference to its question, or stopping at a reference that names none.
#include "exam/question_of.h"

#include <cstdio>
#include <cstdlib>

#include "bank/question_bank.h"
#include "exam/test_state.h"

const QuestionRecord& question_of(const QuestionBank& bank, std::uint16_t reference) {
    const std::optional<int> index = record_index(reference, bank.question_total);
    if (!index) {
        std::fprintf(stderr, "skelvane: a test entry names no question (reference %u)\n",
                     static_cast<unsigned>(reference));
        std::abort();
    }
    return bank.table[*index];
}
