// The readiness figures from saved sessions, and the three ways the report prints them.
#include "report/readiness_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bank/question_bank.h"
#include "bank/working_sets.h"
#include "common/wrap.h"
#include "exam/test_state.h"

namespace {

constexpr int LINE_WIDTH = 78;

bool in_set(const WorkingSet& set, int number) {
    const QuestionRange* range = set.ranges;
    do {
        if (number >= range->low && number <= range->high) return true;
        ++range;
    } while (range->low != range->high);
    return false;
}

const WorkingSet& set_of(const std::vector<SessionReport>& sessions) {
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        const bool holds_all = std::all_of(sessions.begin(), sessions.end(), [&](const auto& s) {
            return std::all_of(s.questions.begin(), s.questions.end(),
                               [&](const AnsweredQuestion& q) { return in_set(*set, q.number); });
        });
        if (holds_all) return *set;
    }
    return working_sets[0];
}

Outcome outcome_of(const AnsweredQuestion& q) {
    if (q.choice == 0) return Outcome::unanswered;
    return answer_is_right(q.choice, q.correct) ? Outcome::right : Outcome::wrong;
}

std::vector<SessionReport> oldest_first(std::vector<SessionReport> sessions) {
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const auto& a, const auto& b) { return a.saved < b.saved; });
    return sessions;
}

std::string percent_words(double chance) {
    const double percent = chance * 100;
    if (percent < 0.5) return "less than 1 %";
    if (percent > 99.5) return "more than 99 %";
    return "about " + std::to_string(std::lround(percent)) + " %";
}

std::string interval_words(const ReadinessEstimate& e) {
    if (e.low_percent == e.high_percent) return std::to_string(e.low_percent) + " %";
    return std::to_string(e.low_percent) + "-" + std::to_string(e.high_percent) + " %";
}

// Semicolons between them, as some subject names hold a comma ("Navigation, charts").
std::string study_words(const ReadinessEstimate& e) {
    std::string names;
    for (const SubjectEstimate* s : study_first(e))
        names += (names.empty() ? "" : "; ") + subject_of(s->evidence.block);
    return names;
}

// Without a single answer every subject is alike, and none comes first.
std::string evidence_words(const ReadinessEstimate& e) {
    if (e.answers == 0) return " No question has been answered yet: answer some first.";
    std::string text = " Study first: " + study_words(e) + ".";
    if (e.answers < FEW_ANSWERS) {
        text += " This rests on only " + std::to_string(e.answers) + " answer" +
                (e.answers == 1 ? "" : "s") + ", too few to go by: answer more questions.";
    }
    return text;
}

std::string sentence(const Readiness& r) {
    const ReadinessEstimate& e = r.estimate;
    return "Estimated " + std::to_string(std::lround(e.expected_percent)) + " % on a " +
           std::to_string(e.test_length) + "-question test (80 % interval " + interval_words(e) +
           "); " + percent_words(e.pass_chance) + " chance of " + std::to_string(PASS_MARK) +
           " % or more." + evidence_words(e) +
           " It is an estimate from the answers saved to this bank's " + r.set_name +
           " questions, not the knowledge test's own score.";
}

void print_wrapped(std::FILE* out, const std::string& text) {
    const char* rest = text.c_str();
    for (;;) {
        const WrapPiece piece = next_wrap_piece(rest, LINE_WIDTH);
        std::fprintf(out, "%.*s\n", static_cast<int>(piece.length), rest);
        if (piece.last) return;
        rest += piece.resume;
    }
}

int whole_percent(double chance) {
    return static_cast<int>(std::lround(chance * 100));
}

// A number for the records: one decimal, a point whatever the locale.
std::string decimal(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return std::string(text, end.ptr);
}

}  // namespace

Readiness readiness_of(const std::vector<SessionReport>& sessions, const QuestionBank& bank) {
    Readiness r;
    const WorkingSet& set = set_of(sessions);
    r.set_name = set.name;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < static_cast<std::size_t>(bank.question_total); ++i) {
        if (in_set(set, bank.table[i].number)) numbers.push_back(bank.table[i].number);
    }
    // No session read leaves nothing to estimate from, not even the prior.
    r.possible = !numbers.empty() && !sessions.empty();
    if (!r.possible) return r;
    std::vector<TestOutcomes> tests;
    for (const SessionReport& s : oldest_first(sessions)) {
        TestOutcomes& test = tests.emplace_back();
        for (const AnsweredQuestion& q : s.questions)
            test.push_back({q.number, outcome_of(q)});
    }
    r.estimate = estimate_readiness(gather_evidence(numbers, tests), READINESS_TEST_QUESTIONS);
    return r;
}

void keep_latest(std::vector<SessionReport>& sessions, std::size_t count) {
    sessions = oldest_first(std::move(sessions));
    if (sessions.size() > count)
        sessions.erase(sessions.begin(), sessions.end() - static_cast<std::ptrdiff_t>(count));
}

void print_readiness_sentence(std::FILE* out, const Readiness& r) {
    if (!r.possible) {
        std::fprintf(out, "No question of the bank lies in the working set %s: no estimate.\n\n",
                     r.set_name);
        return;
    }
    print_wrapped(out, sentence(r));
    std::fputc('\n', out);
}

void print_readiness_subjects(std::FILE* out, const Readiness& r) {
    if (!r.possible) return;
    std::fputc('\n', out);
    print_wrapped(out,
                  "Readiness by subject: questions seen, the latest answers, the chance of a "
                  "right answer with its 80 % range, and the questions of a " +
                      std::to_string(r.estimate.test_length) + "-question test expected lost.");
    std::fputc('\n', out);
    std::fprintf(out, "%-24s %10s %5s %5s %6s %10s %5s\n", "Subject", "Seen", "Right", "Wrong",
                 "Chance", "80 % range", "Lost");
    for (const SubjectEstimate& s : r.estimate.subjects) {
        const SubjectEvidence& e = s.evidence;
        const std::string subject = std::to_string(e.block) + " " + subject_of(e.block);
        const std::string seen = std::to_string(e.seen()) + " of " + std::to_string(e.size);
        const std::string range = std::to_string(whole_percent(s.rate_low)) + "-" +
                                  std::to_string(whole_percent(s.rate_high)) + " %";
        std::fprintf(out, "%-24s %10s %5d %5d %4d %% %10s %5.1f\n", subject.c_str(), seen.c_str(),
                     e.right, e.wrong, whole_percent(s.rate), range.c_str(), s.lost);
    }
}

void print_readiness_records(std::FILE* out, const Readiness& r) {
    std::fprintf(out,
                 "record\tblock\tsubject\tquestions\tseen\tright\twrong\testimate\tlow\thigh\t"
                 "pass_chance\tlost\n");
    if (!r.possible) return;
    const ReadinessEstimate& e = r.estimate;
    int right = 0;
    double lost = 0;
    for (const SubjectEstimate& s : e.subjects) {
        const SubjectEvidence& b = s.evidence;
        std::fprintf(out, "subject\t%d\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t\t%s\n", b.block,
                     subject_of(b.block).c_str(), b.size, b.seen(), b.right, b.wrong,
                     decimal(s.rate * 100).c_str(), decimal(s.rate_low * 100).c_str(),
                     decimal(s.rate_high * 100).c_str(), decimal(s.lost).c_str());
        right += b.right;
        lost += s.lost;
    }
    std::fprintf(out, "test\t\t%s\t%d\t%d\t%d\t%d\t%s\t%d\t%d\t%s\t%s\n", r.set_name, e.test_length,
                 e.answers, right, e.answers - right, decimal(e.expected_percent).c_str(),
                 e.low_percent, e.high_percent, decimal(e.pass_chance * 100).c_str(),
                 decimal(lost).c_str());
}
