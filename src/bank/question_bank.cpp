#include "bank/question_bank.h"

#include <cstring>

void far_copy(const char* source, char* destination, std::size_t length) {
    std::memcpy(destination, source, length);
}

QuestionTexts question_texts(const QuestionRecord& record) {
    const char* q = record.question;
    return {q,
            {q + record.offset_a, q + record.offset_b, q + record.offset_c},
            q + record.offset_comment,
            q + record.offset_first_wrong,
            q + record.offset_second_wrong};
}
