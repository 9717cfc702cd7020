#pragma once
// The question database loaded under the intro: its progress, its count and its faults.

#include "bank/loader.h"

struct Program;

// Reads the database into the question table and the text store, showing its progress below
// the intro. Any fault ends the program with its message.
void load_question_database(Program& p);
// All of the load but the final count and its key wait.
void read_question_database(Program& p);
// The two halves of that: the file opened and its text store made, and the reading of what was
// opened, which is taken as measured at the open or not at all.
DatabaseFile open_question_database(Program& p);
void read_opened_database(Program& p, DatabaseFile& opened);
