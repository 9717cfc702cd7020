#pragma once
// The question bank: every question of the database, held for the whole run as compact records
// and one block of texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "bank/text_store.h"
#include "common/file_identity.h"

inline constexpr int MAX_QUESTIONS = 900;

// Answer codes: 0 any or none (X in the database), 1 A, 2 B, 3 C.
inline constexpr std::uint8_t ANSWER_ANY = 0;

struct QuestionRecord {
    std::int16_t number;   // 3000 to 16000, ascending through the table
    std::uint8_t answer;   // the correct answer code
    const char* question;  // the first of the record's seven texts in the text store
    // Offsets from `question` of the other texts, each NUL-terminated, back to back.
    std::uint16_t offset_a;
    std::uint16_t offset_b;
    std::uint16_t offset_c;
    std::uint16_t offset_comment;
    std::uint16_t offset_first_wrong;
    std::uint16_t offset_second_wrong;
    std::uint16_t offset_end;  // the first byte after the last text's NUL
};

// The longest texts a record holds, their terminating NUL included.
inline constexpr std::size_t QUESTION_TEXT_SIZE = 600;
inline constexpr std::size_t OTHER_TEXT_SIZE = 200;

struct QuestionBank {
    std::unique_ptr<QuestionRecord[]> table;  // MAX_QUESTIONS records, question_total in use
    std::int16_t question_total = 0;
    TextStore text_store;  // as many bytes as the database file
    std::int16_t last_question_number = 0;
    // The database file the bank was read from, which nothing may write over.
    std::optional<FileIdentity> database_identity;
};

// A record's seven texts where they lie in the text store, which holds them for the whole run.
struct QuestionTexts {
    const char* question;
    const char* answers[3];  // A, B, C
    const char* comment;
    const char* first_wrong;
    const char* second_wrong;
};

QuestionTexts question_texts(const QuestionRecord& record);

// Copies `length` bytes between ordinary data and the text store.
void far_copy(const char* source, char* destination, std::size_t length);
