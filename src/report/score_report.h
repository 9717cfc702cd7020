#pragma once
// The score report: what saved sessions say of a student's answers, by subject block, as text
// that fits 80 columns.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/printable.h"

struct QuestionBank;
struct Session;

// One question of a session as the report sees it.
struct AnsweredQuestion {
    std::int16_t number;
    std::uint8_t correct;  // the bank's answer code, 0 for any
    std::uint8_t choice;   // 0 when none was chosen
    std::string text;      // the question's text
};

struct SessionReport {
    std::string name;
    std::time_t saved = 0;  // when the file was last written
    std::vector<AnsweredQuestion> questions;
};

// The session's questions with the bank's keys and texts; the session fits the bank.
SessionReport describe_session(const Session& session, const QuestionBank& bank,
                               const std::string& name, std::time_t saved);

// A hundreds block's name: the working set that is exactly that block, else its numbers.
std::string subject_of(int block);

// The whole report: for one session its subjects and its wrong answers; for several, each test
// once, one line each in the order they were saved with where its questions come from, the
// trend of the mixed tests, the subjects over all of them and the questions missed most often.
enum class Bars { blocks, hashes };  // block characters, or '#' where they cannot be shown
struct ReportOptions {
    Bars bars = Bars::hashes;
    Charset charset = Charset::ascii;  // of the bank texts and file names printed
    bool all_missed = false;           // every question missed most often, not the first 20
};
void print_report(std::FILE* out, std::vector<SessionReport> sessions,
                  const ReportOptions& options);
