// skelvane-report on a small bank and sessions written as the program writes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "session/session_format.h"
#include "support/test_program.h"

namespace {

const char* const bank =
    "# a small bank\n"
    "3001|A|First rule?|a|b|c|d|e|f\n"
    "3002|B|Second rule, which is the one with a rather long text to cut short?|a|b|c|d|e|f\n"
    "3003|C|Third rule?|a|b|c|d|e|f\n"
    "3501|A|First lift?|a|b|c|d|e|f\n"
    "3502|X|Any lift?|a|b|c|d|e|f\n"
    "3601|C|First system?|a|b|c|d|e|f\n";

// A session of the bank's questions at these indices, with these choices (0 none).
std::string session_bytes(const std::vector<std::pair<int, int>>& picks) {
    TestState test;
    for (const auto& [index, choice] : picks) {
        test.entries[static_cast<std::size_t>(test.entry_count++)] = {
            record_reference(index), static_cast<std::uint8_t>(choice),
            static_cast<std::uint8_t>(choice != 0 ? ENTRY_COMMITTED : 0)};
    }
    const std::vector<std::uint8_t> bytes = encode_session(test);
    return std::string(bytes.begin(), bytes.end());
}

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
// top, its table at the end) and the trend chart, which tests of their own look at.
std::vector<std::string> report_body(const std::string& text) {
    std::vector<std::string> lines = lines_of(text);
    const auto first_blank = std::find(lines.begin(), lines.end(), "");
    if (first_blank != lines.end()) lines.erase(lines.begin(), first_blank + 1);
    const auto starts = [&](const char* part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(part, 0) == 0; });
    };
    if (const auto table = starts("Readiness by subject"); table != lines.end())
        lines.erase(table - 1, lines.end());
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

TEST_F(Report, SeveralSessionsInTheOrderSavedWithTheTrendAndTheSubjectsTogether) {
    const Output r = report(dir, "second.ses first.ses");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = report_body(r.out);
    ASSERT_GE(lines.size(), 12u) << r.out;
    EXPECT_EQ(lines[0],
              "Session                          Saved            Questions Answered  Pct");
    EXPECT_EQ(lines[1].substr(0, 11), "first.ses  ");
    EXPECT_EQ(lines[1].substr(50), "        6        5   60");
    EXPECT_EQ(lines[2].substr(0, 11), "second.ses ");
    EXPECT_EQ(lines[2].substr(50), "        3        3  100");
    EXPECT_EQ(lines[4], "Trend: from 60 to 100 percent over 2 sessions (+40).");
    EXPECT_EQ(lines[6], "All 2 sessions together:");
    EXPECT_EQ(lines[9], "3500 Aerodynamics                2        2     1     1   50  ########");
    EXPECT_EQ(lines[10],
              "3000 Regulations                 6        5     4     1   80  ############");
    EXPECT_EQ(r.out.find("Answered wrong"), std::string::npos);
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
        help.out.rfind("Usage: skelvane-report [-h | --help | --version] [--bank FILE] [--last N] "
                       "[--format=tsv]\n                       SESSION...\n",
                       0),
        0u);
    const Output version = report(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("skelvane-report ", 0), 0u);
    for (const char* bad : {"--frobnicate first.ses", "", "--bank"}) {
        const Output r = report(dir, bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("skelvane-report: "), std::string::npos) << bad;
    }
}
