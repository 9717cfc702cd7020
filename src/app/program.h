#pragma once
// Everything one run of the program holds, owned in one place.
#include <string>

#include "bank/question_bank.h"
#include "exam/draw.h"
#include "exam/exam.h"
#include "exam/settings.h"
#include "exam/test_state.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "ui/console.h"

struct Program {
    Program(Terminal& terminal, Speaker& sound) : console(terminal, sound) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Console console;
    Settings settings;
    QuestionBank bank;
    CandidatePool candidates;
    TestState test;
    // The test session's view of the above.
    Exam exam{console, bank, settings, test, candidates};
    const char* database_name = "question.db";
    // Said once on the main menu's alert row the next time it is shown, then cleared.
    std::string menu_notice;
};
