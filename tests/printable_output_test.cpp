// What the checker and the score report print: never a control byte from a bank or a file
// name, texts shown as the program draws them, and output that fails to be written an error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "common/printable.h"
#include "session/session_format.h"
#include "support/test_program.h"

TEST(Printable, BankTextsAndNamesInEitherCharset) {
    struct Case {
        const char* what;
        std::string bank_text;
        std::string utf8;
        std::string ascii;
    };
    const Case texts[] = {
        {"plain ASCII", "Which way? 3 NM", "Which way? 3 NM", "Which way? 3 NM"},
        {"an escape sequence", "red\x1b[31mtext", "red\u2190[31mtext", "red?[31mtext"},
        {"code page 437 letters and degrees", "caf\x82 90\xf8", "caf\u00e9 90\u00b0", "caf? 90?"},
        {"a tab, a bell and DEL", "a\tb\x07\x7f", "a\u25cbb\u2022\u2302", "a?b??"},
    };
    for (const Case& c : texts) {
        EXPECT_EQ(printable_bank_text(c.bank_text, Charset::utf8), c.utf8) << c.what;
        EXPECT_EQ(printable_bank_text(c.bank_text, Charset::ascii), c.ascii) << c.what;
    }
    const Case names[] = {
        {"a UTF-8 name", "caf\u00e9.ses", "caf\u00e9.ses", "caf??.ses"},
        {"an escape", "a\x1b]0;title\x07.ses", "a?]0;title?.ses", "a?]0;title?.ses"},
        {"a C1 control in UTF-8", "a\u009bb", "a?b", "a??b"},
        {"bytes that are not UTF-8", "a\xff\xc3(\xe2\x82",
         "a?"
         "?("
         "??",
         "a?"
         "?("
         "??"},
        {"an overlong slash", "\xc0\xaf", "??", "??"},
    };
    for (const Case& c : names) {
        EXPECT_EQ(printable_name(c.bank_text, Charset::utf8), c.utf8) << c.what;
        EXPECT_EQ(printable_name(c.bank_text, Charset::ascii), c.ascii) << c.what;
    }
}

namespace {

struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Runs a command in `dir` with its output in files, or sent to `out` when one is given.
Ran run_in(const ScratchDir& dir, const std::string& command, const char* locale = "C",
           const std::string& out = "") {
    const std::string out_file = out.empty() ? "'" + dir.file("out.txt") + "'" : out;
    const std::string line = "cd '" + dir.path().string() + "' && LC_ALL=" + locale + " " +
                             command + " >" + out_file + " 2>'" + dir.file("err.txt") + "'";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.empty() ? dir.read("out.txt") : "",
            dir.read("err.txt")};
}

bool has_control_byte(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return true;
    }
    return false;
}

std::string session_of(int count, std::uint8_t choice) {
    TestState test;
    for (int i = 0; i < count; ++i)
        test.entries[static_cast<std::size_t>(test.entry_count++)] = {record_reference(i), choice,
                                                                      ENTRY_COMMITTED};
    const std::vector<std::uint8_t> bytes = encode_session(test);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// The bank's first question is long enough to be cut, and the cut falls after the escape's
// start but before anything could have reset it.
TEST(PrintedTexts, EscapesAndCodePage437ReachTheTerminalAsGlyphsOrStandIns) {
    ScratchDir dir;
    dir.write("question.db",
              "3001|A|Which colour is \x1b[31mred and stays so until the end of the output?|a|b|"
              "c|d|e|f\n"
              "3002|B|Caf\x82 at 90\xf8?|a|b|c|d|e|f\n");
    dir.write("s\x1b[2J.ses", session_of(2, 3));
    struct Case {
        const char* locale;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"C.UTF-8", "Which colour is \u2190[31mred and stays so...", "Caf\u00e9 at 90\u00b0?"},
        {"C", "Which colour is ?[31mred and stays so...", "Caf? at 90??"},
    };
    for (const Case& c : cases) {
        const Ran r =
            run_in(dir, std::string(SKELVANE_REPORT_BINARY) + " 's\x1b[2J.ses'", c.locale);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(has_control_byte(r.out)) << c.locale << ": " << r.out;
        EXPECT_NE(r.out.find("Score report for s?[2J.ses\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" 3001  " + c.first), std::string::npos) << c.locale << r.out;
        EXPECT_NE(r.out.find(" 3002  " + c.second), std::string::npos) << c.locale << r.out;
        // The columns after the text stay where they belong, however many bytes a glyph takes.
        EXPECT_NE(r.out.find(c.second + std::string(42 - 12, ' ') + "  gave C, key B\n"),
                  std::string::npos)
            << c.locale << r.out;

        const Ran missing =
            run_in(dir, std::string(SKELVANE_REPORT_BINARY) + " 'gone\x1b[2J'", c.locale);
        EXPECT_EQ(missing.err, "skelvane-report: gone?[2J: no such file\n");
    }
    dir.write("q\x1b[2J.db", "3001|A|q|a|b|c|d|e|f\n3001|A|q|a|b|c|d|e|f\n");
    const Ran checked = run_in(dir, std::string(SKELVANE_CHECK_BINARY) + " 'q\x1b[2J.db'");
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out.rfind("q?[2J.db:2: error: ", 0), 0u) << checked.out;
    EXPECT_FALSE(has_control_byte(checked.out)) << checked.out;
}

TEST(PrintedTexts, OutputThatCannotBeWrittenIsAnError) {
    ScratchDir dir;
    dir.write("question.db", "3001|A|q|a|b|c|d|e|f\n3002|B|q|a|b|c|d|e|f\n");
    dir.write("s.ses", session_of(2, 1));
    const std::string report = SKELVANE_REPORT_BINARY;
    const std::string check = SKELVANE_CHECK_BINARY;
    const std::string program = SKELVANE_BINARY;
    struct Case {
        std::string command;
        int status;
        std::string program;
    };
    const Case cases[] = {
        {report + " s.ses", 1, "skelvane-report"},
        {report + " --help", 1, "skelvane-report"},
        {report + " --version", 1, "skelvane-report"},
        {check + " question.db", 2, "skelvane-check"},
        {check + " --help", 2, "skelvane-check"},
        {check + " --version", 2, "skelvane-check"},
        {program + " --help", 1, "skelvane"},
        {program + " --version", 1, "skelvane"},
    };
    for (const Case& c : cases) {
        const Ran r = run_in(dir, c.command, "C", "/dev/full");
        EXPECT_EQ(r.status, c.status) << c.command;
        EXPECT_EQ(r.err, c.program + ": error writing standard output: No space left on device\n")
            << c.command;
        EXPECT_EQ(run_in(dir, c.command).status, 0) << c.command << " succeeds elsewhere";
    }
}
