#pragma once
// Reading back what a window holds, cell by cell: for the last screen that stays visible after
// the program ends, and for the tests that look at the screen.
#include <string>

struct _win_st;

struct ScreenCell {
    char32_t ch;
    bool bold;
};

// A blank for a cell outside the window; the window's cursor stays where it was.
ScreenCell read_cell(_win_st* win, int row, int col);
std::string read_row(_win_st* win, int row);  // as UTF-8, trailing blanks kept
