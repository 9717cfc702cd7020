#pragma once
// Saving the test to a session file and loading one back.

struct Exam;

// Main-menu command V.
void save_session(Exam& exam);
// Main-menu command L: true when a session was loaded and is now the test, its number of
// questions the setting.
bool load_session(Exam& exam);
