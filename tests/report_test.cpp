// skelvane-report on a small bank and sessions written as the program writes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "session/session_file.h"
#include "session/session_format.h"
#include "session/session_save.h"
#include "support/session_bytes.h"
#include "support/test_program.h"

namespace {

const char* const bank =
    "# a small bank\n"
    "3001|A|First rule?|a|b|c|d|e|f\n"
    "3002|B|Second rule, which is the one with a rather long text to cut short?|a|b|c|d|e|f\n"
    "3003|C|Third rule?|a|b|c|d|e|f\n"
    // On the page its text takes two lines; in the report, one.
    "3501|A|First\\nlift?|a|b|c|d|e|f\n"
    "3502|X|Any lift?|a|b|c|d|e|f\n"
    "3601|C|First system?|a|b|c|d|e|f\n";

struct Output {
    int status;
    std::string out;
    std::string err;
};

Output report(const ScratchDir& dir, const std::string& arguments, const char* locale = "C") {
    const std::string err = dir.file("stderr.txt");
    const std::string command = "cd '" + dir.path().string() + "' && LC_ALL=" + locale + " " +
                                SKELVANE_REPORT_BINARY + " " + arguments + " 2>'" + err + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int status = pclose(pipe);
    std::string errors = dir.read("stderr.txt");
    std::filesystem::remove(err);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, errors};
}

void saved_at(const ScratchDir& dir, const std::string& name, int days_ago) {
    std::filesystem::last_write_time(dir.file(name), std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::hours(24 * days_ago));
}

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("question.db", bank);
        // right, wrong, none, wrong, right (any answer), right
        dir.write("first.ses", session_bytes({{0, 1}, {1, 3}, {2, 0}, {3, 2}, {4, 3}, {5, 3}}));
        dir.write("second.ses", session_bytes({{0, 1}, {1, 2}, {2, 3}}));
        saved_at(dir, "first.ses", 2);
        saved_at(dir, "second.ses", 1);
    }
    ScratchDir dir;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The lines of the scores by subject alone, without the readiness estimate (its sentence at the
// top, its table after the report) and the trend chart, which tests of their own look at.
std::vector<std::string> report_body(const std::string& text) {
    std::vector<std::string> lines = lines_of(text);
    const auto first_blank = std::find(lines.begin(), lines.end(), "");
    if (first_blank != lines.end()) lines.erase(lines.begin(), first_blank + 1);
    const auto starts = [&](const char* part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(part, 0) == 0; });
    };
    // The table: a blank line, its heading, a blank line, its rows.
    if (const auto table = starts("Readiness by subject"); table != lines.end()) {
        const auto rows = std::find(table, lines.end(), "");
        lines.erase(table - 1, rows == lines.end() ? rows : std::find(rows + 1, lines.end(), ""));
    }
    if (const auto chart = starts("Percent right by test"); chart != lines.end())
        lines.erase(chart - 1, std::find(chart, lines.end(), ""));
    return lines;
}

}  // namespace

TEST_F(Report, OneSessionBySubjectWeakestFirstWithTheWrongAnswers) {
    const Output r = report(dir, "first.ses");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = report_body(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Score report for first.ses");
    EXPECT_EQ(lines[1].substr(0, 6), "Saved ");
    EXPECT_EQ(lines[1].substr(22), ": 6 questions, 5 answered.");
    lines.erase(lines.begin(), lines.begin() + 2);
    const std::vector<std::string> expected = {
        "",
        "Subject                  Questions Answered Right Wrong  Pct",
        "3000 Regulations                 3        2     1     1   50  ########",
        "3500 Aerodynamics                2        2     1     1   50  ########",
        "3600 Aircraft systems            1        1     1     0  100  ################",
        "Total                            6        5     3     2   60  #########",
        "",
        "60 percent of the answered questions right: below the 70 percent needed.",
        "",
        "Answered wrong:",
        " 3002  Second rule, which is the one with a...     gave C, key B",
        " 3501  First lift?                                 gave B, key A",
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines_of(report(dir, "first.ses", "C.UTF-8").out))
        EXPECT_LE(line.size(), 80u + 2 * 16) << "80 columns, block characters taking 3 bytes";
}

TEST_F(Report, BlockCharactersInAUtf8Locale) {
    const Output r = report(dir, "first.ses", "C.UTF-8");
    EXPECT_NE(r.out.find("   50  \u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("   60  \u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u258C\n"),
              std::string::npos)
        << r.out;
}

// Several files: first and second are mixed tests, drill one subject's, and again a later save
// of first with fewer answers.
class History : public Report {
protected:
    void SetUp() override {
        Report::SetUp();
        // right, wrong again, right, right
        dir.write("second.ses", session_bytes({{0, 1}, {1, 3}, {3, 1}, {5, 3}}));
        // wrong, right, wrong
        dir.write("drill.ses", session_bytes({{0, 2}, {1, 2}, {2, 1}}));
        dir.write("again.ses", session_bytes({{0, 1}, {1, 3}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
        saved_at(dir, "first.ses", 4);
        saved_at(dir, "again.ses", 3);
        saved_at(dir, "second.ses", 2);
        saved_at(dir, "drill.ses", 1);
    }
};

TEST_F(History, EachTestOnceWithWhereItsQuestionsComeFromAndTheMixedTrend) {
    const Output r = report(dir, "drill.ses second.ses again.ses first.ses");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = report_body(r.out);
    ASSERT_GE(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0],
              "Session            Saved            Questions from     Questions Answered  Pct");
    const std::vector<std::pair<std::string, std::string>> tests = {
        {"first.ses         ", "PP-ASEL                    6        5   60"},
        {"second.ses        ", "PP-ASEL                    4        4   75"},
        {"drill.ses         ", "Regulations                3        3   33"},
    };
    for (std::size_t i = 0; i < tests.size(); ++i) {
        EXPECT_EQ(lines[i + 1].substr(0, 18), tests[i].first);
        EXPECT_EQ(lines[i + 1].substr(36), tests[i].second);
    }
    lines.erase(lines.begin(), lines.begin() + 4);
    const std::vector<std::string> expected = {
        "(again.ses is the same test as first.ses, counted once.)",
        "",
        "Trend of the mixed tests: from 60 to 75 percent over 2 tests (+15).",
        "",
        "All 3 tests together:",
        "",
        "Subject                  Questions Answered Right Wrong  Pct",
        "3000 Regulations                 8        7     3     4   42  ######",
        "3500 Aerodynamics                3        3     2     1   66  ##########",
        "3600 Aircraft systems            2        2     2     0  100  ################",
        "Mixed tests                     10        9     6     3   66  ##########",
        "",
        "66 percent of the answered questions of the mixed tests right: below the 70 percent "
        "needed.",
        "",
        "Missed most often:",
        "  No.  Missed Asked  Key  Question",
        " 3002       2     3    B  Second rule, which is the one with a rather...",
        " 3001       1     3    A  First rule?",
        " 3003       1     2    C  Third rule?",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(History, TheRetryFileHoldsWhatWasLastWrongOrUnansweredAndIsNeverWrittenOver) {
    const Output r = report(dir, "--retry retry.ses first.ses second.ses drill.ses");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines_of(r.out).back(), "Wrote retry.ses: 2 questions to try again.");
    // 3001 and 3003, wrong in the drill, the last test to ask them; choices cleared.
    EXPECT_EQ(dir.read("retry.ses"), session_bytes({{0, 0}, {2, 0}}));
    TestProgram loader(dir.file("retry.ses") + "\r");
    loader.load_bank(lines_of(bank));
    ASSERT_TRUE(load_session(loader.exam()));
    EXPECT_EQ(loader.p().test.entry_count, 2);

    dir.write("old.ses", "keep");
    for (const char* name : {"retry.ses", "old.ses"}) {
        const std::string before = dir.read(name);
        const Output again = report(dir, std::string("--retry ") + name + " first.ses drill.ses");
        EXPECT_EQ(again.status, 1);
        EXPECT_EQ(again.err, std::string("skelvane-report: ") + name +
                                 " already exists; it is not written over\n");
        EXPECT_EQ(dir.read(name), before);
    }
    const Output few = report(dir, "--retry few.ses second.ses");
    EXPECT_EQ(few.status, 1);
    EXPECT_EQ(few.err,
              "skelvane-report: few.ses not written: 1 question to try again, and a test needs at "
              "least 2\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "few.ses"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "few.ses.questions"));
}

TEST(ReportMissed, TheFirstTwentyOrAll) {
    ScratchDir dir;
    std::string lines;
    for (const std::string& line : simple_bank_lines(30))
        lines += line + "\n";
    dir.write("question.db", lines);
    std::vector<std::pair<int, int>> wrong;
    for (int i = 0; i < 25; ++i)
        wrong.emplace_back(i, i % 3 == 0 ? 2 : 1);  // keys cycle A, B, C
    dir.write("a.ses", session_bytes(wrong));
    dir.write("b.ses", session_bytes({{0, 2}, {1, 2}, {29, 1}}));
    saved_at(dir, "a.ses", 2);
    saved_at(dir, "b.ses", 1);
    const std::vector<std::string> shown = report_body(report(dir, "a.ses b.ses").out);
    const auto first = std::find(shown.begin(), shown.end(), "Missed most often:");
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(shown.end() - first, 1 + 1 + 20 + 1);
    EXPECT_EQ(first[2].substr(0, 21), " 3000       2     2  ") << "missed twice, first";
    EXPECT_EQ(first[3].substr(0, 21), " 3002       1     1  ") << "3001 was right at last";
    EXPECT_EQ(shown.back(), "... and 5 more (--all shows every one)");
    const std::vector<std::string> all = report_body(report(dir, "--all a.ses b.ses").out);
    const auto all_first = std::find(all.begin(), all.end(), "Missed most often:");
    EXPECT_EQ(all.end() - all_first, 1 + 1 + 25);
}

TEST_F(Report, ABadFileIsNamedOnStandardErrorAndTheOthersAreStillReported) {
    dir.write("garbage.ses", "not a session at all");
    // Valid in form, but its record lies past the end of this bank.
    dir.write("other.ses", session_bytes({{0, 1}, {40, 1}}));
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    const Output r = report(dir, "garbage.ses first.ses missing.ses other.ses");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "skelvane-report: garbage.ses: not a saved session of this question bank\n"
              "skelvane-report: missing.ses: no such file\n"
              "skelvane-report: other.ses: not a saved session of this question bank\n");
    EXPECT_EQ(report_body(r.out).at(0), "Score report for first.ses");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before)
        << "no file is written";
}

TEST_F(Report, TheBankComesFromTheCurrentFolderOrFromBank) {
    dir.write("broken.db", "3001|A|too short\n");
    const Output broken = report(dir, "--bank broken.db first.ses");
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "skelvane-report: broken.db:1: Not enough fields in line\n");
    EXPECT_EQ(broken.out, "");
    std::filesystem::create_directory(dir.path() / "elsewhere");
    dir.write("elsewhere/question.db", bank);
    std::filesystem::remove(dir.path() / "question.db");
    const Output other = report(dir, "--bank elsewhere/question.db first.ses");
    EXPECT_EQ(other.status, 0) << other.err;
}

TEST_F(Report, AnswersTheCommandLineConventions) {
    const Output help = report(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(
        help.out.rfind("Usage: skelvane-report [-h | --help | --version] [--bank FILE] [--all] "
                       "[--retry FILE]\n                       [--last N] [--format=tsv] "
                       "SESSION...\n",
                       0),
        0u);
    const Output version = report(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("skelvane-report ", 0), 0u);
    for (const char* bad : {"--frobnicate first.ses", "", "--bank", "first.ses --retry"}) {
        const Output r = report(dir, bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("skelvane-report: "), std::string::npos) << bad;
    }
}

TEST_F(Report, AfterTheBankChangesTheQuestionsAreFoundByNumberOrTheFileRefused) {
    TestProgram saver;
    saver.load_bank(lines_of(bank));
    TestState& test = saver.p().test;
    test.entry_count = 2;
    test.entries[0] = {record_reference(1), 3, ENTRY_COMMITTED};  // 3002, wrong
    test.entries[1] = {record_reference(3), 1, ENTRY_COMMITTED};  // 3501, right
    ASSERT_EQ(save_session_files(dir.file("s.ses").c_str(), test, saver.p().exam.bank),
              WriteResult::written);
    std::vector<std::string> lines = lines_of(bank);
    lines.insert(lines.begin() + 1, "3000|A|A new first question?|a|b|c|d|e|f");
    std::string grown;
    for (const std::string& line : lines)
        grown += line + "\n";
    dir.write("question.db", grown);
    const Output found = report(dir, "s.ses");
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.err,
              "skelvane-report: s.ses: the question bank has changed since this test was saved; "
              "its questions were found by number\n");
    EXPECT_NE(found.out.find(" 3002  Second rule"), std::string::npos) << found.out;
    lines.erase(lines.begin() + 2);  // 3001, not in the test
    lines.erase(lines.begin() + 3);  // 3003
    lines.erase(lines.begin() + 3);  // 3501
    std::string shrunk;
    for (const std::string& line : lines)
        shrunk += line + "\n";
    dir.write("question.db", shrunk);
    const Output gone = report(dir, "s.ses");
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err,
              "skelvane-report: s.ses: 1 of its questions is gone from the question bank\n");
}
