#pragma once
// The main menu: the settings with their values, and the commands.
#include "ui/screen_table.h"

struct Program;

extern const ScreenItem<Program> menu_table[];

// Carries out commands until one leaves: 0 for "Answer the questions", 1 for "Quit".
int main_menu(Program& p);
