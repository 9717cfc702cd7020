#pragma once
// The test rescued when the program is told to end with answers not yet saved, and the notice
// of it at the next start in the same folder.
#include <string>

struct QuestionBank;
struct TestState;

// The rescue file's name: skelvane-rescue.ses, or skelvane-rescue-N.ses when that is taken.
std::string rescue_file_name(int attempt);

// Saves a test with unsaved answers in `folder`, as the save command does, under the first
// rescue file name that no file has, and leaves a note there for the next start. Returns the name,
// or an empty text when there was nothing to save or the save failed. Writes nothing on the screen.
std::string rescue_test(const TestState& test, const QuestionBank& bank, const std::string& folder);

// The notice of a test rescued in `folder` since the last start there, or an empty text. Said
// once: the note is removed.
std::string take_rescue_notice(const std::string& folder);
