#include "report/session_history.h"

#include <algorithm>
#include <map>

#include "bank/working_sets.h"
#include "exam/test_state.h"

namespace {

std::vector<std::int16_t> numbers_of(const SessionReport& session) {
    std::vector<std::int16_t> numbers;
    for (const AnsweredQuestion& q : session.questions)
        numbers.push_back(q.number);
    return numbers;
}

int answered(const SessionReport& session) {
    return static_cast<int>(std::count_if(session.questions.begin(), session.questions.end(),
                                          [](const AnsweredQuestion& q) { return q.choice != 0; }));
}

bool set_holds(const WorkingSet& set, std::int16_t number) {
    for (const QuestionRange* range = set.ranges; range->low != range->high || range->low != 0;
         ++range) {
        if (number >= range->low && number <= range->high) return true;
    }
    return false;
}

}  // namespace

DistinctTests one_per_test(std::vector<SessionReport> sessions) {
    std::stable_sort(
        sessions.begin(), sessions.end(),
        [](const SessionReport& a, const SessionReport& b) { return a.saved < b.saved; });
    DistinctTests tests;
    for (SessionReport& session : sessions) {
        const auto same = std::find_if(tests.kept.begin(), tests.kept.end(), [&](const auto& k) {
            return numbers_of(k) == numbers_of(session);
        });
        if (same == tests.kept.end()) {
            tests.kept.push_back(std::move(session));
        } else if (answered(session) >= answered(*same)) {
            tests.merged.emplace_back(same->name, session.name);
            *same = std::move(session);
        } else {
            tests.merged.emplace_back(session.name, same->name);
        }
    }
    return tests;
}

bool is_drill(const SessionReport& session) {
    if (session.questions.empty()) return false;
    const int block = subject_block(session.questions.front().number);
    return std::all_of(
        session.questions.begin(), session.questions.end(),
        [block](const AnsweredQuestion& q) { return subject_block(q.number) == block; });
}

std::string source_of(const SessionReport& session) {
    if (is_drill(session)) return subject_of(subject_block(session.questions.front().number));
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        if (std::all_of(session.questions.begin(), session.questions.end(),
                        [set](const AnsweredQuestion& q) { return set_holds(*set, q.number); }))
            return set->name;
    }
    return "mixed";
}

std::vector<QuestionRecordOverTime> question_records(const std::vector<SessionReport>& in_order) {
    std::map<std::int16_t, QuestionRecordOverTime> records;
    for (const SessionReport& session : in_order) {
        for (const AnsweredQuestion& q : session.questions) {
            QuestionRecordOverTime& r = records[q.number];
            r.number = q.number;
            r.correct = q.correct;
            r.text = q.text;
            ++r.asked;
            const bool right = q.choice != 0 && answer_is_right(q.choice, q.correct);
            r.latest_not_right = !right;
            if (q.choice == 0) continue;
            r.latest_answer_wrong = !right;
            if (!right) ++r.missed;
        }
    }
    std::vector<QuestionRecordOverTime> list;
    for (auto& [number, r] : records)
        list.push_back(std::move(r));
    return list;
}

std::vector<QuestionRecordOverTime> missed_most_often(
    const std::vector<QuestionRecordOverTime>& records) {
    std::vector<QuestionRecordOverTime> missed;
    std::copy_if(records.begin(), records.end(), std::back_inserter(missed),
                 [](const auto& r) { return r.missed > 1 || r.latest_answer_wrong; });
    // Stable, so that questions missed as often stay in number order.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const auto& a, const auto& b) { return a.missed > b.missed; });
    return missed;
}
