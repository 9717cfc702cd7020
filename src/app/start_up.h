#pragma once
// The program's spine: screen set-up, the intro, the main loop, and where every way it ends
// comes out.
#include "app/program_end.h"
#include "ui/screen_table.h"

struct Program;

extern const PlainItem intro_table[];

// Sets up the screen, shows the intro and loads the question database.
void start_up(Program& p);
// Runs the whole program and returns its exit status, the terminal restored on every path.
int run_program(Program& p);
