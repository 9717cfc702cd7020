#pragma once
// What several saved sessions say together: one count for each test however often it was
// saved, where each test's questions come from, and each question's record over them all.
#include <cstdint>
#include <string>
#include <vector>

#include "report/score_report.h"

// The sessions in the order they were saved, each test once: of two that hold the same
// questions (one a later save of the other) the one with more answers stays, the later on a tie.
struct DistinctTests {
    std::vector<SessionReport> kept;
    // For each session set aside, its name and the name of the one kept in its place.
    std::vector<std::pair<std::string, std::string>> merged;
};
DistinctTests one_per_test(std::vector<SessionReport> sessions);

// A drill is a test whose questions all lie in one hundreds block, one subject.
bool is_drill(const SessionReport& session);
// The subject of a drill, else the first working set that holds all its questions.
std::string source_of(const SessionReport& session);

// One question's record over sessions in the order they were saved.
struct QuestionRecordOverTime {
    std::int16_t number = 0;
    std::uint8_t correct = 0;
    std::string text;
    int asked = 0;                     // the sessions that held it
    int missed = 0;                    // the sessions in which its answer was wrong
    bool latest_answer_wrong = false;  // of the sessions in which it was answered, the last
    bool latest_not_right = false;     // in the last session that held it: wrong or unanswered
};

// Every question of the sessions, in number order.
std::vector<QuestionRecordOverTime> question_records(const std::vector<SessionReport>& in_order);

// The questions answered wrong more than once or wrong the last time, most missed first.
std::vector<QuestionRecordOverTime> missed_most_often(
    const std::vector<QuestionRecordOverTime>& records);
