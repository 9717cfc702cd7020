#include "check/bank_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "exam/question_page.h"
#include "support/test_program.h"
#include "ui/window.h"

namespace {

// A clean question line; each number asks its own question.
std::string q(int number, const std::string& rest = "") {
    const std::string clean = "|A|Clean question " + std::to_string(number) +
                              "?|First|Second|Third|Because.|Not second.|Not third.";
    return std::to_string(number) + (rest.empty() ? clean : rest) + "\n";
}

std::string words(int count, const char* word) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(i ? " " : "") + word;
    return text;
}

struct Checked {
    BankReport report;
    std::vector<std::string> findings;  // as LINE: error: TEXT or LINE: warning: TEXT
};

Checked check(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    Checked checked;
    checked.report = check_bank(file, bytes.size(), [&](const Finding& f) {
        checked.findings.push_back(std::to_string(f.line) +
                                   (f.error ? ": error: " : ": warning: ") + f.text);
    });
    std::fclose(file);
    return checked;
}

std::vector<std::string> lines_of(const Checked& checked) {
    return checked.findings;
}

int run_checker(const std::string& arguments, std::string* output = nullptr) {
    ScratchDir dir;
    const std::string out = dir.file("out");
    const int status = std::system(
        (std::string(SKELVANE_CHECK_BINARY) + " " + arguments + " >" + out + " 2>&1").c_str());
    if (output != nullptr) *output = dir.read("out");
    return WEXITSTATUS(status);
}

}  // namespace

TEST(BankCheck, ReportsEveryProblemWithItsLine) {
    struct Case {
        std::string bytes;
        std::vector<std::string> findings;
    };
    const std::string long_word(49, 'w');
    const Case cases[] = {
        {"# a clean file\n" + q(3001) + q(3002), {}},
        {q(3001) + "3002|A|q\n", {"2: error: Not enough fields in line"}},
        {q(2999), {"1: error: Bad question number"}},
        {q(3005) + q(3004), {"2: error: Question number sequence error"}},
        {q(3001, "|D|q|a|b|c|d|e|f"), {"1: error: Bad answer field"}},
        {q(3001, "|A|q\tq|a|b|c|d|e|f"),
         {"1: warning: control byte 0x09 in a text, shown as its code page 437 glyph"}},
        {q(3001, "|A|q|a|b|c|d|e|\x7f"),
         {"1: warning: control byte 0x7F in a text, shown as its code page 437 glyph"}},
        {q(3001, std::string("|A|q\0q|a|b|c|d|e|f", 18)), {"1: error: NUL byte in line"}},
        {"", {"0: error: the file's size reads as 0 bytes: the program refuses it as empty"}},
        {"\xEF\xBB\xBF" + q(3001),
         {"1: warning: a UTF-8 byte-order mark, which the program reads as part of the line",
          "1: error: Bad question number"}},
        {"3001|A|q|a|b|c|d|e|f\r3002|A|q|a|b|c|d|e|f\r3003|A|q|a|b|c|d|e|f\r",
         {"1: warning: carriage returns without a line feed: 3 lines read as one",
          "1: warning: fields past the ninth, which the program ignores"}},
        {q(3001) + "3002|A|q2|a|b|c|d|e|f\r\n3003|A|q3|a|b|c|d|e|f\r\r\n", {}},
        {q(3001) + "\x1a" + q(3002),
         {"2: warning: a Ctrl-Z ends the file here: the " + std::to_string(q(3002).size()) +
          " bytes after it are never read"}},
        {q(3001) + "3002|A|q|a|b|c|d|e|f\x1a\r\n",
         {"2: warning: a Ctrl-Z ends the file here: the 2 bytes after it are never read"}},
        {q(3001) + "\x1a", {}},
        {q(3001, "|A|q|a|b|c|d|e|f|ten"),
         {"1: warning: fields past the ninth, which the program ignores"}},
        {q(3001, "|A|q|a|b|c|d|e|f|"), {}},
        {q(3001, "|A|" + std::string(2000, 'q') + "|a|b|c|d|e|f"),
         {"1: error: Line longer than 1998 characters"}},
        {q(3001, "|A|" + std::string(600, 'q') + "|a|b|c|d|e|f"),
         {"1: error: Question text longer than 599 characters"}},
        {q(3001) + "\n" + q(3002),
         {"2: warning: reading stops at this short line",
          "3: warning: never read: the database ends at line 2"}},
        {q(9000), {"1: warning: question number outside every working set"}},
        {q(3001) + q(3002), {}},
        {q(3001) + q(3002, "|B|Clean question 3001?|x|y|z|c|d|e"),
         {"2: warning: same question text as line 1"}},
        {q(3001, "|B|q|same|same|other|c|d|e"), {"1: warning: answers A and B are the same"}},
        {q(3001, "|B|q|a|b|c|||"),
         {"1: warning: no comment", "1: warning: no comment on the first wrong answer",
          "1: warning: no comment on the second wrong answer"}},
        {q(3001, "|B|q " + long_word + "|a|b|c|d|e|f"),
         {"1: warning: a word longer than the line (48 characters)"}},
        {q(3001, "|B|Caf\x82?|a|b|c|d|e|f"), {"1: warning: bytes outside plain ASCII"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines_of(check(c.bytes)), c.findings) << c.bytes.substr(0, 80);
}

TEST(BankCheck, WarnsOfALockedPageThatRunsIntoTheAlertRow) {
    const std::string page = "|A|" + words(50, "word") + "|a|b|c|" + words(40, "word") + "|" +
                             words(30, "word") + "|" + words(30, "word");
    const auto found = lines_of(check(q(3001, page)));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("1: warning: the locked page reaches row ", 0), 0u) << found[0];
}

// The checker's page arithmetic against the page the program really draws, on a screen tall
// enough to hold it whole, for every choice that shows something under the verdict.
TEST(BankCheck, LockedPageEndIsWhereTheDrawnPageEnds) {
    const std::vector<std::string> lines = {
        "3001|A|Short?|a|b|c|Comment.|First.|Second.",
        "3002|B|" + words(30, "question") + "|" + words(12, "answer") + "|b|c||" +
            words(20, "wrong") + "|w",
        "3003|C|q|a|b|c|" + words(25, "comment") + "|f|" + words(5, "s"),
        "3004|X|q|" + words(9, "abc") + "|b|c|c|" + words(22, "first") + "|",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TestProgram t("", 60, 80);
        t.load_bank({lines[i]});
        QuestionBank& bank = t.p().bank;
        const QuestionTexts q = question_texts(bank.table[0]);
        const char* const texts[7] = {q.question, q.answers[0],  q.answers[1],  q.answers[2],
                                      q.comment,  q.first_wrong, q.second_wrong};
        int drawn_end = 0;
        for (std::uint8_t choice = 0; choice <= 3; ++choice) {
            t.p().test.entries[0] = {record_reference(0), choice, ENTRY_LOCKED};
            t.p().test.entry_count = 1;
            win_clear(t.con());
            show_question(t.exam());
            for (int r = 1; r < 59; ++r) {
                if (t.text(r, 1, 56) != std::string(56, ' '))
                    drawn_end = std::max(drawn_end, r + 1);
            }
        }
        EXPECT_EQ(locked_page_end(texts), drawn_end) << lines[i];
    }
}

TEST(BankCheck, CountsQuestionsAndTheFullTable) {
    std::string bytes;
    std::minstd_rand keys(902);  // the letters at random, so that the bank shows no answer cue
    for (int i = 0; i < 902; ++i) {
        std::string line = q(3000 + i);
        line[5] = "ABC"[keys() % 3];
        bytes += line;
    }
    const Checked checked = check(bytes);
    EXPECT_EQ(lines_of(checked), std::vector<std::string>{"901: error: More than 900 questions"});
    EXPECT_EQ(checked.report.errors(), 1);
    EXPECT_EQ(checked.report.warnings(), 0);
}

TEST(BankCheck, ExitStatusTellsTheOutcome) {
    ScratchDir dir;
    dir.write("clean.db", q(3001));
    dir.write("faulty.db", q(3001) + q(3001));
    EXPECT_EQ(run_checker(dir.file("clean.db")), 0);
    EXPECT_EQ(run_checker(dir.file("faulty.db")), 1);
    EXPECT_EQ(run_checker(dir.file("missing.db")), 2);
    EXPECT_EQ(run_checker(dir.path().string()), 2);
    EXPECT_EQ(run_checker("--help"), 0);
    EXPECT_EQ(run_checker("--version"), 0);
    EXPECT_EQ(run_checker("-q " + dir.file("faulty.db")), 1);
}

// What the program refuses before reading a line, the checker refuses too.
TEST(BankCheck, FilesTheProgramRefusesAreErrorsOrUnreadable) {
    ScratchDir dir;
    dir.write("empty.db", "");
    ASSERT_EQ(mkfifo(dir.file("fifo.db").c_str(), 0600), 0);
    struct Case {
        std::string name;
        int status;
        std::string output;  // the start of what it writes
    };
    const Case cases[] = {
        {dir.file("empty.db"), 1, dir.file("empty.db") + ": error: the file's size reads as 0"},
        // A file of the kernel's: its size reads as 0, whatever it holds.
        {"/proc/self/status", 1, "/proc/self/status: error: the file's size reads as 0"},
        {dir.file("fifo.db"), 2, "skelvane-check: " + dir.file("fifo.db") + ": not a regular file"},
        {dir.path().string(), 2, "skelvane-check: " + dir.path().string() + ": not a regular file"},
        {"/dev/zero", 2, "skelvane-check: /dev/zero: not a regular file"},
        {dir.file("missing.db"), 2,
         "skelvane-check: " + dir.file("missing.db") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(run_checker(c.name, &output), c.status) << c.name;
        EXPECT_EQ(output.rfind(c.output, 0), 0u) << output;
    }
}

// Findings go out as they are found; past a few thousand only their number is shown.
TEST(BankCheck, ShowsTheFirstFindingsOfAHugeReportAndCountsTheRest) {
    ScratchDir dir;
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "bad|A|q|a|b|c|d|e|f\n";
    dir.write("bad.db", bytes);
    std::string output;
    EXPECT_EQ(run_checker(dir.file("bad.db"), &output), 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 2002u);
    EXPECT_EQ(lines[0], dir.file("bad.db") + ":1: error: Bad question number");
    EXPECT_EQ(lines[1999], dir.file("bad.db") + ":2000: error: Bad question number");
    EXPECT_EQ(lines[2000], "... and 3000 more not shown");
    EXPECT_EQ(lines[2001], "0 questions, 5000 errors, 0 warnings");
}
