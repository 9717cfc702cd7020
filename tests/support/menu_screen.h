#pragma once
// The main menu as the user sees it right after start, row by row.
#include <string>
#include <vector>

inline const std::vector<std::string> menu_at_start = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║       Skelvane  - 2.0a                                                       ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║         W - select Working set  = PP-ASEL                                    ║",
    "║         D - Display answers     = OFF                                        ║",
    "║         N - Number of questions = 60                                         ║",
    "║         E - sound Effects       = ON                                         ║",
    "║                                                                              ║",
    "║         A - Answer the questions                                             ║",
    "║         T - score the Test                                                   ║",
    "║         P - Peek at score                                                    ║",
    "║         S - Select a new set of questions                                    ║",
    "║         V - saVe the current session                                         ║",
    "║         L - Load a saved session                                             ║",
    "║         R - Retry the missed questions                                       ║",
    "║         H - show Help screen                                                 ║",
    "║         Q - Quit this program                                                ║",
    "║                                                                              ║",
    "║         Select:                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};
