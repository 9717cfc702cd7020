#pragma once
// The question page: number, text and answers of the current question with the marker on the
// chosen one, and for a locked entry the verdict and the explanations.
#include <array>
#include <cstdint>

#include "bank/question_bank.h"

struct Console;
struct Exam;

// The row of each answer's label (A, B, C) on the page drawn last.
using AnswerRows = std::array<std::int16_t, 3>;

// The page on the screen: the texts of its question, the answer it is judged against, and
// where its answers stand.
struct QuestionPage {
    QuestionTexts texts{};
    std::uint8_t correct_answer = ANSWER_ANY;
    AnswerRows answer_rows{};
};

// Draws the page of the current entry on the screen as it stands, above the alert row. Where
// the texts need more rows than there are, each long text gives up its last lines, the longest
// first, and a cut text ends in "...".
QuestionPage show_question(Exam& exam);
// Moves the ">>" marker to the answer with this code (modulo 4); code 0 marks none.
void mark_choice(Console& con, const AnswerRows& rows, int code);
