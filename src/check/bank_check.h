#pragma once
// Checks a question bank the way the program reads it, and beyond: every problem at once.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "check/answer_cues.h"

struct Finding {
    int line;    // from 1; 0 for the file as a whole, as the answer cues are
    bool error;  // the program would refuse the file; otherwise a warning
    std::string text;
};

// Takes each finding as it is found, so that none has to be kept.
using FindingSink = std::function<void(const Finding&)>;

struct BankReport {
    int questions = 0;  // question lines the program would store
    long error_count = 0;
    long warning_count = 0;
    std::vector<KeyFacts> keys;  // of the questions with a key, for the answer cues
    bool read_failed = false;
    int read_error = 0;         // the errno of a failed read
    bool size_changed = false;  // the read failed because the file's size changed under it
    long errors() const { return error_count; }
    long warnings() const { return warning_count; }
};

// Reads `size` bytes of the file as the program's loader does, handing every finding to `sink`
// in the order of the lines. There are errors exactly when the program would refuse the file.
BankReport check_bank(std::FILE* file, std::size_t size, const FindingSink& sink);

// The first screen row below a question's locked page, on the worst choice for its length.
int locked_page_end(const char* const texts[7]);
