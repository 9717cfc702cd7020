#pragma once
// Saving the test to a session file and loading one back.
#include "common/file_io.h"

struct Exam;
struct TestState;

// Writes the test to the file `name` all at once, as the save command does, without a word on
// the screen.
WriteResult write_session(const TestState& test, const char* name);

// Main-menu command V.
void save_session(Exam& exam);
// Main-menu command L: true when a session was loaded and is now the test, its number of
// questions the setting.
bool load_session(Exam& exam);
