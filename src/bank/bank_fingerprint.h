#pragma once
// Telling one loaded bank from another, and finding a question in it by its number: what lets a
// saved test find its questions again after the bank has gained or lost some.
#include <cstdint>
#include <optional>

#include "bank/question_bank.h"

// A fingerprint of every question as loaded, its number, key and texts in table order: equal
// for two loads of the same file, different as soon as a question is added, removed or edited.
std::uint64_t bank_fingerprint(const QuestionBank& bank);

// The table index of the question numbered `number`, if the bank holds it.
std::optional<int> find_question(const QuestionBank& bank, std::int16_t number);
