#include "report/score_report.h"

#include <algorithm>
#include <map>

#include "bank/question_bank.h"
#include "bank/working_sets.h"
#include "exam/test_state.h"
#include "report/trend_chart.h"
#include "session/session_format.h"

namespace {

constexpr int PASS_PERCENT = 70;
constexpr int BAR_WIDTH = 16;
constexpr int TEXT_WIDTH = 42;  // of a wrong answer's question text

struct Tally {
    int questions = 0;
    int answered = 0;
    int right = 0;
    int wrong() const { return answered - right; }
    // Of the questions answered, truncated as the program's own scores are; -1 with none.
    int percent() const { return answered == 0 ? -1 : right * 100 / answered; }
    void add(const AnsweredQuestion& q) {
        ++questions;
        if (q.choice == 0) return;
        ++answered;
        if (q.choice == q.correct || q.correct == ANSWER_ANY) ++right;
    }
    void add(const Tally& other) {
        questions += other.questions;
        answered += other.answered;
        right += other.right;
    }
};

bool is_right(const AnsweredQuestion& q) {
    return q.choice == q.correct || q.correct == ANSWER_ANY;
}

char letter(std::uint8_t code) {
    return code == 0 ? 'X' : static_cast<char>('@' + code);
}

// A hundreds block is named by the working set that is exactly that block, else by its numbers.
std::string subject_of(int block) {
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        const QuestionRange& range = set->ranges[0];
        if (range.low == block && range.high == block + 99) return set->name;
    }
    return std::to_string(block) + "-" + std::to_string(block + 99);
}

std::string bar(int percent, Bars bars) {
    if (percent < 0) return "";
    const int eighths = percent * BAR_WIDTH * 8 / 100;
    if (bars == Bars::hashes) return std::string(static_cast<std::size_t>(eighths / 8), '#');
    // U+2588 FULL BLOCK, then U+2589 to U+258F for seven eighths down to one.
    std::string text;
    for (int i = 0; i < eighths / 8; ++i)
        text += "\u2588";
    static const char* const partial[] = {"",       "\u258F", "\u258E", "\u258D",
                                          "\u258C", "\u258B", "\u258A", "\u2589"};
    text += partial[eighths % 8];
    return text;
}

std::string percent_text(int percent) {
    return percent < 0 ? "  -" : std::to_string(percent);
}

void print_row(std::FILE* out, const std::string& subject, const Tally& t, Bars bars) {
    std::fprintf(out, "%-24s %9d %8d %5d %5d %4s", subject.c_str(), t.questions, t.answered,
                 t.right, t.wrong(), percent_text(t.percent()).c_str());
    const std::string shown = bar(t.percent(), bars);
    if (!shown.empty()) std::fprintf(out, "  %s", shown.c_str());
    std::fputc('\n', out);
}

void print_subjects(std::FILE* out, const std::vector<SessionReport>& sessions, Bars bars) {
    std::map<int, Tally> blocks;
    Tally total;
    for (const SessionReport& s : sessions) {
        for (const AnsweredQuestion& q : s.questions) {
            blocks[q.number / 100 * 100].add(q);
            total.add(q);
        }
    }
    std::vector<std::pair<int, Tally>> rows(blocks.begin(), blocks.end());
    // Weakest first; subjects with nothing answered yet come last.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int pa = a.second.percent() < 0 ? 101 : a.second.percent();
        const int pb = b.second.percent() < 0 ? 101 : b.second.percent();
        return pa < pb;
    });
    std::fprintf(out, "%-24s %9s %8s %5s %5s %4s\n", "Subject", "Questions", "Answered", "Right",
                 "Wrong", "Pct");
    for (const auto& [block, t] : rows) {
        const std::string subject = std::to_string(block) + " " + subject_of(block);
        print_row(out, subject, t, bars);
    }
    print_row(out, "Total", total, bars);
    if (total.percent() < 0) {
        std::fprintf(out, "\nNo question has been answered yet.\n");
    } else {
        std::fprintf(
            out, "\n%d percent of the answered questions right: %s the %d percent needed.\n",
            total.percent(), total.percent() >= PASS_PERCENT ? "reaches" : "below", PASS_PERCENT);
    }
}

std::string shortened(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t cut = text.rfind(' ', width - 3);
    if (cut == std::string::npos || cut < width / 2) cut = width - 3;
    return text.substr(0, cut) + "...";
}

void print_wrong_answers(std::FILE* out, const SessionReport& s) {
    std::vector<const AnsweredQuestion*> wrong;
    for (const AnsweredQuestion& q : s.questions) {
        if (q.choice != 0 && !is_right(q)) wrong.push_back(&q);
    }
    if (wrong.empty()) {
        std::fprintf(out, "\nNo answer is wrong.\n");
        return;
    }
    std::fprintf(out, "\nAnswered wrong:\n");
    for (const AnsweredQuestion* q : wrong) {
        std::fprintf(out, "%5d  %-*s  gave %c, key %c\n", q->number, TEXT_WIDTH,
                     shortened(q->text, TEXT_WIDTH).c_str(), letter(q->choice), letter(q->correct));
    }
}

std::string date_of(std::time_t t) {
    char text[32];
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Tally tally(const SessionReport& s) {
    Tally t;
    for (const AnsweredQuestion& q : s.questions)
        t.add(q);
    return t;
}

void print_one(std::FILE* out, const SessionReport& s, Bars bars) {
    const Tally t = tally(s);
    std::fprintf(out, "Score report for %s\nSaved %s: %d questions, %d answered.\n\n",
                 s.name.c_str(), date_of(s.saved).c_str(), t.questions, t.answered);
    print_subjects(out, {s}, bars);
    print_wrong_answers(out, s);
}

void print_several(std::FILE* out, std::vector<SessionReport>& sessions, Bars bars) {
    std::stable_sort(
        sessions.begin(), sessions.end(),
        [](const SessionReport& a, const SessionReport& b) { return a.saved < b.saved; });
    std::fprintf(out, "%-32s %-16s %9s %8s %4s\n", "Session", "Saved", "Questions", "Answered",
                 "Pct");
    std::vector<int> percents;
    std::vector<TrendPoint> trend;
    for (const SessionReport& s : sessions) {
        const Tally t = tally(s);
        std::fprintf(out, "%-32s %-16s %9d %8d %4s\n", shortened(s.name, 32).c_str(),
                     date_of(s.saved).c_str(), t.questions, t.answered,
                     percent_text(t.percent()).c_str());
        if (t.percent() >= 0) percents.push_back(t.percent());
        trend.push_back({s.saved, t.percent(), is_drill(s)});
    }
    print_trend_chart(out, trend, bars);
    if (percents.size() >= 2) {
        const int change = percents.back() - percents.front();
        std::fprintf(out, "\nTrend: from %d to %d percent over %zu sessions (%s%d).\n",
                     percents.front(), percents.back(), percents.size(), change >= 0 ? "+" : "",
                     change);
    }
    std::fprintf(out, "\nAll %zu sessions together:\n\n", sessions.size());
    print_subjects(out, sessions, bars);
}

}  // namespace

SessionReport describe_session(const Session& session, const QuestionBank& bank,
                               const std::string& name, std::time_t saved) {
    SessionReport report{name, saved, {}};
    for (std::int16_t i = 0; i < session.count; ++i) {
        const TestEntry& entry = session.entries[i];
        const QuestionRecord& record =
            bank.table[record_index(entry.record, bank.question_total).value_or(0)];
        report.questions.push_back({record.number, record.answer, entry.choice, record.question});
    }
    return report;
}

void print_report(std::FILE* out, std::vector<SessionReport> sessions, Bars bars) {
    if (sessions.size() == 1) {
        print_one(out, sessions.front(), bars);
    } else if (!sessions.empty()) {
        print_several(out, sessions, bars);
    }
}
