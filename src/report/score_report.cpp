#include "report/score_report.h"

#include <algorithm>
#include <map>

#include "bank/question_bank.h"
#include "bank/working_sets.h"
#include "common/printable.h"
#include "exam/question_of.h"
#include "exam/test_state.h"
#include "report/session_history.h"
#include "report/trend_chart.h"
#include "session/session_format.h"

namespace {

constexpr int BAR_WIDTH = 16;
constexpr int TEXT_WIDTH = 42;         // of a wrong answer's question text
constexpr int MISSED_TEXT_WIDTH = 50;  // of a question text among the most missed
constexpr std::size_t MOST_MISSED_SHOWN = 20;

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
        if (answer_is_right(q.choice, q.correct)) ++right;
    }
    void add(const Tally& other) {
        questions += other.questions;
        answered += other.answered;
        right += other.right;
    }
};

char letter(std::uint8_t code) {
    return code == 0 ? 'X' : static_cast<char>('@' + code);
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

// A drill counts for its subject's row alone; the total, and the verdict against the pass mark,
// are of the mixed tests, as the real test is one.
void print_subjects(std::FILE* out, const std::vector<SessionReport>& sessions, Bars bars) {
    std::map<int, Tally> blocks;
    Tally total;
    bool drills = false;
    for (const SessionReport& s : sessions) {
        const bool drill = sessions.size() > 1 && is_drill(s);
        drills = drills || drill;
        for (const AnsweredQuestion& q : s.questions) {
            blocks[subject_block(q.number)].add(q);
            if (!drill) total.add(q);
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
    print_row(out, drills ? "Mixed tests" : "Total", total, bars);
    const char* answered = drills ? "answered questions of the mixed tests" : "answered questions";
    if (total.percent() < 0) {
        std::fprintf(
            out, "\nNo %s yet.\n",
            drills ? "question of a mixed test has been answered" : "question has been answered");
    } else {
        std::fprintf(out, "\n%d percent of the %s right: %s the %d percent needed.\n",
                     total.percent(), answered, total.percent() >= PASS_MARK ? "reaches" : "below",
                     PASS_MARK);
    }
}

// A bank text on one line of the report: the two characters backslash and n, a line break on
// the question page, stand there as a space.
ShownText one_line(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool line_break = text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n';
        joined += line_break ? ' ' : text[at];
        if (line_break) ++at;
    }
    return shown_bank_text(joined);
}

// Cut at a space where one is near the end, by characters as shown: a cut through the
// middle of an encoded character, or past a shown escape sequence, cannot happen.
ShownText shortened(const ShownText& text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t cut = text.rfind(U' ', width - 3);
    if (cut == ShownText::npos || cut < width / 2) cut = width - 3;
    return text.substr(0, cut) + U"...";
}

// A column of `width` characters, padded with spaces: shortened, then encoded.
std::string column(const ShownText& text, std::size_t width, Charset charset) {
    ShownText cut = shortened(text, width);
    cut.resize(width, U' ');
    return encode_shown(cut, charset);
}

std::string bank_text_column(const std::string& text, std::size_t width, Charset charset) {
    return column(one_line(text), width, charset);
}

void print_wrong_answers(std::FILE* out, const SessionReport& s, Charset charset) {
    std::vector<const AnsweredQuestion*> wrong;
    for (const AnsweredQuestion& q : s.questions) {
        if (q.choice != 0 && !answer_is_right(q.choice, q.correct)) wrong.push_back(&q);
    }
    if (wrong.empty()) {
        std::fprintf(out, "\nNo answer is wrong.\n");
        return;
    }
    std::fprintf(out, "\nAnswered wrong:\n");
    for (const AnsweredQuestion* q : wrong) {
        std::fprintf(out, "%5d  %s  gave %c, key %c\n", q->number,
                     bank_text_column(q->text, TEXT_WIDTH, charset).c_str(), letter(q->choice),
                     letter(q->correct));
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

void print_one(std::FILE* out, const SessionReport& s, const ReportOptions& options) {
    const Tally t = tally(s);
    std::fprintf(out, "Score report for %s\nSaved %s: %d questions, %d answered.\n\n",
                 printable_name(s.name, options.charset).c_str(), date_of(s.saved).c_str(),
                 t.questions, t.answered);
    print_subjects(out, {s}, options.bars);
    print_wrong_answers(out, s, options.charset);
}

void print_trend(std::FILE* out, const std::vector<SessionReport>& tests) {
    std::vector<int> percents;
    for (const SessionReport& s : tests) {
        const int percent = tally(s).percent();
        if (!is_drill(s) && percent >= 0) percents.push_back(percent);
    }
    if (percents.size() < 2) return;
    const int change = percents.back() - percents.front();
    std::fprintf(out, "\nTrend of the mixed tests: from %d to %d percent over %zu tests (%s%d).\n",
                 percents.front(), percents.back(), percents.size(), change >= 0 ? "+" : "",
                 change);
}

void print_missed(std::FILE* out, const std::vector<SessionReport>& tests,
                  const ReportOptions& options) {
    const std::vector<QuestionRecordOverTime> missed = missed_most_often(question_records(tests));
    if (missed.empty()) return;
    std::fprintf(out, "\nMissed most often:\n%5s  %6s %5s  %3s  %s\n", "No.", "Missed", "Asked",
                 "Key", "Question");
    const std::size_t shown =
        options.all_missed ? missed.size() : std::min(missed.size(), MOST_MISSED_SHOWN);
    for (std::size_t i = 0; i < shown; ++i) {
        const QuestionRecordOverTime& r = missed[i];
        const ShownText text = shortened(one_line(r.text), MISSED_TEXT_WIDTH);
        std::fprintf(out, "%5d  %6d %5d  %3c  %s\n", r.number, r.missed, r.asked, letter(r.correct),
                     encode_shown(text, options.charset).c_str());
    }
    if (shown < missed.size())
        std::fprintf(out, "... and %zu more (--all shows every one)\n", missed.size() - shown);
}

void print_several(std::FILE* out, std::vector<SessionReport> sessions,
                   const ReportOptions& options) {
    const DistinctTests tests = one_per_test(std::move(sessions));
    std::fprintf(out, "%-18s %-16s %-18s %9s %8s %4s\n", "Session", "Saved", "Questions from",
                 "Questions", "Answered", "Pct");
    std::vector<TrendPoint> trend;
    for (const SessionReport& s : tests.kept) {
        const Tally t = tally(s);
        trend.push_back({s.saved, t.percent(), is_drill(s)});
        const std::string name = column(shown_name(s.name, options.charset), 18, options.charset);
        std::fprintf(out, "%s %-16s %-18s %9d %8d %4s\n", name.c_str(), date_of(s.saved).c_str(),
                     source_of(s).c_str(), t.questions, t.answered,
                     percent_text(t.percent()).c_str());
    }
    for (const auto& [set_aside, kept] : tests.merged) {
        std::fprintf(out, "(%s is the same test as %s, counted once.)\n",
                     printable_name(set_aside, options.charset).c_str(),
                     printable_name(kept, options.charset).c_str());
    }
    print_trend_chart(out, trend, options.bars);
    print_trend(out, tests.kept);
    std::fprintf(out, "\nAll %zu tests together:\n\n", tests.kept.size());
    print_subjects(out, tests.kept, options.bars);
    print_missed(out, tests.kept, options);
}

}  // namespace

std::string subject_of(int block) {
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        const QuestionRange& range = set->ranges[0];
        if (range.low == block && range.high == block + 99) return set->name;
    }
    return std::to_string(block) + "-" + std::to_string(block + 99);
}

SessionReport describe_session(const Session& session, const QuestionBank& bank,
                               const std::string& name, std::time_t saved) {
    SessionReport report{name, saved, {}};
    for (std::int16_t i = 0; i < session.count; ++i) {
        const TestEntry& entry = session.entries[i];
        const QuestionRecord& record = question_of(bank, entry.record);
        report.questions.push_back({record.number, record.answer, entry.choice, record.question});
    }
    return report;
}

void print_report(std::FILE* out, std::vector<SessionReport> sessions,
                  const ReportOptions& options) {
    if (sessions.size() == 1) {
        print_one(out, sessions.front(), options);
    } else if (!sessions.empty()) {
        print_several(out, std::move(sessions), options);
    }
}
