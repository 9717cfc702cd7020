#pragma once
// Writing a test to a session file and its side file of question numbers together, without a
// screen: the program's save command, its rescue file and the score report's retry file all
// save through here.
#include "bank/question_bank.h"
#include "common/file_io.h"
#include "exam/test_state.h"

// Writes NAME and NAME.questions all at once, the side file taking its name first: a save that
// fails leaves both as they were, and one cut short between the two renames leaves a side file
// that does not belong to the session left beside it, which a load knows and sets aside.
// Without `replace`, neither name may exist yet.
WriteOutcome save_session_files(const char* name, const TestState& test, const QuestionBank& bank,
                                bool replace = true);

// Whether a save to `name` would write over the bank or make the file that the next start
// reads as its bank: the loaded bank by what it is, whatever it is called, and question.db in
// the current folder by its name. The side file's name counts as much as the session's.
bool save_would_take_bank(const char* name, const QuestionBank& bank);
