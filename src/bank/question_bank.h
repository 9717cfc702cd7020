#pragma once
// The question bank: every question of the database, held for the whole run as compact records
// and one block of texts, and the texts of the question on the page.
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

inline constexpr std::size_t QUESTION_TEXT_SIZE = 600;
inline constexpr std::size_t OTHER_TEXT_SIZE = 200;

struct QuestionBank {
    std::unique_ptr<QuestionRecord[]> table;  // MAX_QUESTIONS records, question_total in use
    std::int16_t question_total = 0;
    TextStore text_store;  // as many bytes as the database file
    std::int16_t last_question_number = 0;
    // The database file the bank was read from, which nothing may write over.
    std::optional<FileIdentity> database_identity;

    // The texts of the question fetched last.
    char question_text[QUESTION_TEXT_SIZE] = {};
    char answer_a_text[OTHER_TEXT_SIZE] = {};
    char answer_b_text[OTHER_TEXT_SIZE] = {};
    char answer_c_text[OTHER_TEXT_SIZE] = {};
    char comment_text[OTHER_TEXT_SIZE] = {};
    char first_wrong_text[OTHER_TEXT_SIZE] = {};
    char second_wrong_text[OTHER_TEXT_SIZE] = {};
    std::uint8_t correct_answer = 0;
};

// Copies `length` bytes between ordinary data and the text store.
void far_copy(const char* source, char* destination, std::size_t length);

// Sets correct_answer and copies the record's seven texts into the text buffers.
void fetch_question_texts(QuestionBank& bank, const QuestionRecord& record);
