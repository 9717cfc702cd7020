#pragma once
// The question an entry of the test names.
#include <cstdint>

struct QuestionBank;
struct QuestionRecord;

// Every entry of a test names a question of the loaded bank: the draw makes it so and a load
// refuses a session that does not. A reference that names none is a fault of the program, so it
// ends the program instead of showing some other question.
const QuestionRecord& question_of(const QuestionBank& bank, std::uint16_t reference);
