#pragma once
// The curses library with its wide-character interface, for the platform's own files only.
#define NCURSES_WIDECHAR 1
#include <curses.h>
