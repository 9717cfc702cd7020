#pragma once
// Reading a session file whole and checking it against the loaded bank, without a screen: the
// program's load command and the score report read sessions through this one routine. A side
// file of the session's question numbers (question_list.h) that belongs to the session lets it
// find its questions by number when the bank has changed since it was saved.
#include <ctime>

#include "bank/question_bank.h"
#include "session/session_format.h"

enum class SessionFault {
    none,
    not_found,
    cannot_open,
    read_failed,
    not_a_session,
    questions_gone
};

struct SessionRead {
    SessionFault fault = SessionFault::none;
    Session session;
    std::time_t saved = 0;  // when the file was last written
    // The bank had changed since the save, and every question was found again by its number.
    bool found_by_number = false;
    int missing = 0;  // with questions_gone: how many of the session's questions the bank lacks
};

SessionRead read_session_file(const char* name, const QuestionBank& bank);
