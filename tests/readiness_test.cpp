// The readiness estimate against the model worked by hand (factorials, the hypergeometric draw
// of two blocks and the beta-binomial of each, summed term by term), and as skelvane-report
// prints it from sessions written as the program writes them.
#include "report/readiness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "session/session_format.h"
#include "support/session_bytes.h"
#include "support/test_program.h"

namespace {

long double factorial(int n) {
    long double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

long double choose(int n, int k) {
    return factorial(n) / (factorial(k) * factorial(n - k));
}

// B(x, y) for whole x and y.
long double beta(int x, int y) {
    return factorial(x - 1) * factorial(y - 1) / factorial(x + y - 1);
}

// k right of n drawn from a block of `right` and `wrong` latest answers.
long double beta_binomial(int k, int n, const SubjectEvidence& e) {
    const int a = 1 + e.right;
    const int b = 1 + e.wrong;
    return choose(n, k) * beta(k + a, n - k + b) / beta(a, b);
}

struct Worked {
    double mean_percent;
    int low_percent;
    int high_percent;
    double pass_chance;
};

Worked by_hand(const SubjectEvidence& a, const SubjectEvidence& b, int length) {
    std::vector<long double> p(static_cast<std::size_t>(length) + 1, 0);
    for (int m = std::max(0, length - b.size); m <= std::min(a.size, length); ++m) {
        const long double draw =
            choose(a.size, m) * choose(b.size, length - m) / choose(a.size + b.size, length);
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= length - m; ++i)
                p[static_cast<std::size_t>(i + j)] +=
                    draw * beta_binomial(j, m, a) * beta_binomial(i, length - m, b);
    }
    Worked w{0, -1, -1, 0};
    long double sum = 0;
    for (int k = 0; k <= length; ++k) {
        sum += p[static_cast<std::size_t>(k)];
        if (w.low_percent < 0 && sum >= 0.1L) w.low_percent = k * 100 / length;
        if (w.high_percent < 0 && sum >= 0.9L) w.high_percent = k * 100 / length;
        if (k * 100 / length >= 70) w.pass_chance += static_cast<double>(p[std::size_t(k)]);
    }
    // The mean needs no sum: each block's share of the test times its posterior mean.
    const double share = static_cast<double>(a.size) / (a.size + b.size);
    w.mean_percent = 100 * (share * (1.0 + a.right) / (2.0 + a.seen()) +
                            (1 - share) * (1.0 + b.right) / (2.0 + b.seen()));
    return w;
}

struct Case {
    const char* name;
    SubjectEvidence a;
    SubjectEvidence b;
    int expected_length;
};

}  // namespace

TEST(Readiness, MatchesTheModelWorkedByHand) {
    const Case cases[] = {
        {"all right", {3000, 60, 60, 0}, {3100, 40, 40, 0}, 60},
        {"all wrong", {3000, 60, 0, 60}, {3100, 40, 0, 40}, 60},
        {"one subject weak", {3000, 60, 55, 5}, {3100, 40, 10, 25}, 60},
        {"very few answers", {3000, 60, 2, 0}, {3100, 40, 0, 1}, 60},
        {"the test takes the whole set", {3000, 30, 20, 5}, {3100, 30, 5, 20}, 60},
        {"a set smaller than the test", {3000, 20, 15, 5}, {3100, 10, 3, 1}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadinessEstimate r = estimate_readiness({c.a, c.b}, 60);
        const Worked w = by_hand(c.a, c.b, c.expected_length);
        ASSERT_EQ(r.test_length, c.expected_length);
        double total = 0;
        for (const double p : r.score)
            total += p;
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_NEAR(r.expected_percent, w.mean_percent, 1e-9);
        EXPECT_EQ(r.low_percent, w.low_percent);
        EXPECT_EQ(r.high_percent, w.high_percent);
        EXPECT_NEAR(r.pass_chance, w.pass_chance, 1e-12);
        EXPECT_EQ(r.answers, c.a.seen() + c.b.seen());
    }
}

TEST(Readiness, NothingAnsweredInOneBlockIsAnEvenChanceOfEveryScore) {
    // Beta(1, 1) on all 60 questions of the test: every score from 0 to 60 has chance 1/61.
    const ReadinessEstimate r = estimate_readiness({{3000, 75, 0, 0}}, 60);
    for (const double p : r.score)
        EXPECT_NEAR(p, 1.0 / 61, 1e-12);
    EXPECT_NEAR(r.expected_percent, 50, 1e-9);
    EXPECT_EQ(r.low_percent, 10);                  // 7 of 61 reach 6 right or fewer
    EXPECT_EQ(r.high_percent, 90);                 // 55 of 61 reach 54
    EXPECT_NEAR(r.pass_chance, 19.0 / 61, 1e-12);  // 42 to 60 right
}

TEST(Readiness, ABlockSeenLittleIsUncertainAndOneSeenOftenIsNot) {
    const ReadinessEstimate r = estimate_readiness({{3000, 90, 2, 1}, {3100, 90, 60, 30}}, 60);
    const SubjectEstimate& little = r.subjects[0];
    const SubjectEstimate& often = r.subjects[1];
    EXPECT_NEAR(little.rate, 3.0 / 5, 1e-12);
    EXPECT_NEAR(often.rate, 61.0 / 92, 1e-12);
    EXPECT_GT(little.rate_high - little.rate_low, 3 * (often.rate_high - often.rate_low));
    EXPECT_LT(little.rate_low, little.rate);
    EXPECT_GT(little.rate_high, little.rate);
    // Half the test's questions come from each, 30 x (1 - rate) of them expected wrong.
    EXPECT_NEAR(little.lost, 30 * (2.0 / 5), 1e-12);
}

TEST(Readiness, BetaQuantilesOfSmallWholeParameters) {
    struct Quantile {
        int a, b;
        double chance, x;
    };
    const Quantile cases[] = {
        {1, 1, 0.1, 0.1},                      // uniform
        {2, 1, 0.1, std::sqrt(0.1)},           // cdf x^2
        {1, 2, 0.9, 1 - std::sqrt(0.1)},       // cdf 1 - (1 - x)^2
        {3, 3, 0.5, 0.5},                      // symmetric
        {1, 4, 0.5, 1 - std::pow(0.5, 0.25)},  // cdf 1 - (1 - x)^4
    };
    for (const Quantile& q : cases)
        EXPECT_NEAR(beta_quantile(q.a, q.b, q.chance), q.x, 1e-9) << q.a << "," << q.b;
}

TEST(Readiness, OnlyTheLatestAnswerToAQuestionCounts) {
    const std::vector<int> set = {3000, 3001, 3002, 3100, 3101};
    const std::vector<TestOutcomes> tests = {
        {{3000, Outcome::wrong},
         {3001, Outcome::right},
         {3100, Outcome::wrong},
         {3999, Outcome::right}},
        {{3000, Outcome::right}, {3001, Outcome::unanswered}, {3100, Outcome::wrong}},
    };
    const std::vector<SubjectEvidence> blocks = gather_evidence(set, tests);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].block, 3000);
    EXPECT_EQ(blocks[0].size, 3);
    EXPECT_EQ(blocks[0].right, 2) << "a later right answer replaces a wrong one, and a question "
                                     "left unanswered later keeps its answer";
    EXPECT_EQ(blocks[0].wrong, 0);
    EXPECT_EQ(blocks[1].block, 3100);
    EXPECT_EQ(blocks[1].size, 2);
    EXPECT_EQ(blocks[1].right, 0);
    EXPECT_EQ(blocks[1].wrong, 1) << "the same question wrong twice is one answer";
}

TEST(Readiness, StudyFirstTheThreeBlocksThatLoseMostQuestions) {
    // A weak small block can lose less than a middling large one.
    const ReadinessEstimate r = estimate_readiness({{3000, 90, 80, 8},
                                                    {3100, 10, 0, 8},
                                                    {3200, 90, 40, 40},
                                                    {3300, 90, 60, 28},
                                                    {3400, 90, 20, 20}},
                                                   60);
    const std::vector<const SubjectEstimate*> first = study_first(r);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->evidence.block, 3200);
    EXPECT_EQ(first[1]->evidence.block, 3400);
    EXPECT_EQ(first[2]->evidence.block, 3300);
}

namespace {

// A bank of questions from `first` on, `count` in a row, every key A.
std::string bank_lines(int first, int count) {
    std::string text;
    for (int n = first; n < first + count; ++n)
        text += std::to_string(n) + "|A|Question " + std::to_string(n) + "?|a|b|c|d|e|f\n";
    return text;
}

// Sessions are written with session_bytes: as every key of this bank is A, a choice of 1 is
// right and 2 wrong.

std::vector<std::pair<int, int>> answers(int from, int to, int choice) {
    std::vector<std::pair<int, int>> picks;
    for (int i = from; i < to; ++i)
        picks.push_back({i, choice});
    return picks;
}

// Saved at noon local time on that day.
void saved_on(const ScratchDir& dir, const std::string& name, int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
}

std::string run_report(const ScratchDir& dir, const std::string& arguments,
                       const char* locale = "C") {
    const std::string command = "cd '" + dir.path().string() + "' && LC_ALL=" + locale + " " +
                                SKELVANE_REPORT_BINARY + " " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// The paragraph the report opens with, its lines joined.
std::string opening(const std::string& out) {
    std::string text;
    for (const std::string& line : split(out, '\n')) {
        if (line.empty()) break;
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

// One block of 60 questions, so that a test takes them all: its score is beta-binomial.
class ReadinessReport : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("question.db", bank_lines(3000, 60));
        dir.write("old.ses", session_bytes(answers(0, 10, 2)));
        std::vector<std::pair<int, int>> later = answers(0, 5, 1);
        for (const auto& pick : answers(5, 10, 0))
            later.push_back(pick);
        for (const auto& pick : answers(10, 15, 1))
            later.push_back(pick);
        dir.write("new.ses", session_bytes(later));
        saved_on(dir, "old.ses", 2026, 12, 30);
        saved_on(dir, "new.ses", 2026, 12, 31);
    }
    ScratchDir dir;
};

}  // namespace

TEST_F(ReadinessReport, TheOpeningSentenceGivesTheEstimateFromTheLatestAnswers) {
    // Questions 0-4 wrong then right, 5-9 wrong then left unanswered, 10-14 right: 10 right and
    // 5 wrong, Beta(11, 6).
    const Worked w = by_hand({3000, 60, 10, 5}, {3100, 0, 0, 0}, 60);
    EXPECT_NEAR(w.mean_percent, 1100.0 / 17, 1e-9);
    const std::string expected =
        "Estimated 65 % on a 60-question test (80 % interval " + std::to_string(w.low_percent) +
        "-" + std::to_string(w.high_percent) + " %); about " +
        std::to_string(std::lround(w.pass_chance * 100)) +
        " % chance of 70 % or more. Study first: Regulations. This rests on only 15 answers, "
        "too few to go by: answer more questions. It is an estimate from the answers saved to "
        "this bank's PP-ASEL questions, not the knowledge test's own score.";
    EXPECT_EQ(opening(run_report(dir, "new.ses old.ses")), expected);
    // The later test alone: 10 right, Beta(11, 1), 60 x 11/12 = 55 right expected.
    EXPECT_EQ(opening(run_report(dir, "--last 1 old.ses new.ses")).substr(0, 40),
              "Estimated 92 % on a 60-question test (80");
}

TEST_F(ReadinessReport, RecordsForScriptsHoldTheSameFigures) {
    const Worked w = by_hand({3000, 60, 10, 5}, {3100, 0, 0, 0}, 60);
    const std::vector<std::string> lines =
        split(run_report(dir, "--format=tsv old.ses new.ses"), '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "record\tblock\tsubject\tquestions\tseen\tright\twrong\testimate\tlow\thigh\t"
              "pass_chance\tlost");
    const std::vector<std::string> subject = split(lines[1], '\t');
    const std::vector<std::string> test = split(lines[2], '\t');
    ASSERT_EQ(subject.size(), 12u);
    ASSERT_EQ(test.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(subject.begin(), subject.begin() + 7),
              (std::vector<std::string>{"subject", "3000", "Regulations", "60", "15", "10", "5"}));
    EXPECT_EQ(subject[7], "64.7");  // 11 / 17
    EXPECT_EQ(subject[10], "");
    EXPECT_EQ(subject[11], "21.2");  // 60 x 6/17 expected wrong
    EXPECT_EQ(std::vector<std::string>(test.begin(), test.begin() + 7),
              (std::vector<std::string>{"test", "", "PP-ASEL", "60", "15", "10", "5"}));
    EXPECT_EQ(test[7], "64.7");
    EXPECT_EQ(test[8], std::to_string(w.low_percent));
    EXPECT_EQ(test[9], std::to_string(w.high_percent));
    EXPECT_NEAR(std::stod(test[10]), w.pass_chance * 100, 0.051);
    EXPECT_EQ(test[11], "21.2");
}

TEST(ReadinessChart, ColumnsCrossThePassRowOnlyWhenTheyPass) {
    ScratchDir dir;
    dir.write("question.db", bank_lines(3001, 10) + bank_lines(3101, 10));
    // 100 % and 50 % on mixed tests, then 70 % on a drill of the second block.
    dir.write("a.ses", session_bytes({{0, 1}, {1, 1}, {10, 1}, {11, 1}}));
    dir.write("b.ses", session_bytes({{2, 1}, {3, 2}, {12, 1}, {13, 2}}));
    std::vector<std::pair<int, int>> drill = answers(10, 17, 1);
    for (const auto& pick : answers(17, 20, 2))
        drill.push_back(pick);
    dir.write("c.ses", session_bytes(drill));
    saved_on(dir, "a.ses", 2026, 12, 30);
    saved_on(dir, "b.ses", 2026, 12, 31);
    saved_on(dir, "c.ses", 2027, 1, 2);
    const std::vector<std::string> lines = split(run_report(dir, "c.ses a.ses b.ses"), '\n');
    const auto title =
        std::find(lines.begin(), lines.end(), "Percent right by test, oldest first; 70 % needed:");
    ASSERT_NE(title, lines.end());
    const std::vector<std::string> chart(title + 1, title + 18);
    const std::vector<std::string> expected = {
        "100 | ##",
        "    | ##",
        "    | ##",
        " 70 |.##....##",
        "    | ##    ##",
        "    | ##    ##",
        "    | ## ## ##",
        "    | ## ## ##",
        "    | ## ## ##",
        "    | ## ## ##",
        "    | ## ## ##",
        "  0 +---------",
        "      30 31  2",
        "      Dec   Jan",
        "             d",
        "     d: a drill of one subject, not a mixed test",
        "",
    };
    EXPECT_EQ(chart, expected);
}

TEST(ReadinessChart, TheWholeReportFitsEightyColumnsInEitherLocale) {
    ScratchDir dir;
    dir.write("question.db", bank_lines(3000, 90) + bank_lines(3400, 90));
    std::string names;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "test" + std::to_string(i) + ".ses";
        dir.write(name, session_bytes(answers(i, i + 60, 1 + i % 3 / 2)));
        saved_on(dir, name, 2026, 11, 1 + i);
        names += " " + name;
    }
    for (const char* locale : {"C", "C.UTF-8"}) {
        const std::string out = run_report(dir, names, locale);
        EXPECT_NE(out.find("Percent right by test, oldest first (the latest 24 of 30)"),
                  std::string::npos);
        for (const std::string& line : split(out, '\n')) {
            std::size_t columns = 0;
            for (const char c : line)
                columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << locale << ": " << line;
        }
        EXPECT_EQ(out.find("\u2588") != std::string::npos, std::string(locale) == "C.UTF-8");
    }
}

TEST_F(ReadinessReport, ABadCountOrFormatIsABadCommandLine) {
    for (const char* bad : {"--last", "--last 0 new.ses", "--last 2x new.ses", "--last -1 new.ses",
                            "--format=xml new.ses"}) {
        const std::string command = "cd '" + dir.path().string() + "' && " +
                                    SKELVANE_REPORT_BINARY + " " + bad + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
    }
}

TEST_F(ReadinessReport, TheSentenceAtTheExtremes) {
    struct Extreme {
        const char* name;
        int choice;
        const char* opening;
    };
    const Extreme cases[] = {
        // Beta(1, 1) on the whole test: every score alike, 19 of 61 passing.
        {"none", 0,
         "Estimated 50 % on a 60-question test (80 % interval 10-90 %); about 31 % chance of 70 "
         "% or more. No question has been answered yet: answer some first. It is"},
        // Beta(1, 61): 0, 1, 2 right have chances 61/121, 61x60/(121x120) and so on, 0.881 in
        // all; 3 right brings it to 0.942, and 3 of 60 is 5 %.
        {"wrong", 2,
         "Estimated 2 % on a 60-question test (80 % interval 0-5 %); less than 1 % chance of 70 "
         "% or more. Study first: Regulations. It is"},
        {"right", 1,
         "Estimated 98 % on a 60-question test (80 % interval 95-100 %); more than 99 % chance "
         "of 70 % or more. Study first: Regulations. It is"},
    };
    for (const Extreme& c : cases) {
        const std::string name = std::string(c.name) + ".ses";
        dir.write(name, session_bytes(answers(0, 60, c.choice)));
        const std::string text = opening(run_report(dir, name));
        EXPECT_EQ(text.substr(0, std::string(c.opening).size()), c.opening) << c.name;
    }
}

TEST(ReadinessSet, TheTestIsDrawnFromTheFirstWorkingSetHoldingEveryQuestionAsked) {
    ScratchDir dir;
    dir.write("question.db", bank_lines(3000, 60) + bank_lines(4000, 10));
    dir.write("asel.ses", session_bytes({{0, 1}, {1, 1}}));
    dir.write("inst.ses", session_bytes({{0, 1}, {60, 2}}));
    const auto records = [&](const char* name) {
        std::vector<std::string> kinds;
        for (const std::string& line :
             split(run_report(dir, std::string("--format=tsv ") + name), '\n')) {
            const std::vector<std::string> fields = split(line, '\t');
            kinds.push_back(fields.at(0) + " " + fields.at(2) + " " + fields.at(3));
        }
        return kinds;
    };
    EXPECT_EQ(records("asel.ses"),
              (std::vector<std::string>{"record subject questions", "subject Regulations 60",
                                        "test PP-ASEL 60"}));
    EXPECT_EQ(records("inst.ses"),
              (std::vector<std::string>{"record subject questions", "subject Regulations 60",
                                        "subject 4000-4099 10", "test PP-INST 60"}));
}
