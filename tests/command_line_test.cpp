// The command line of the three programs, run as a user runs them: --help and --version answered
// on standard output with status 0 and no screen, anything unknown refused on standard error with
// status 2 and never with a control byte of the argument; and the checker's summary in words that
// agree with its numbers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/test_program.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Input from /dev/null: a program that opened its screen by mistake would end at its first
// key read instead of waiting.
Outcome run(const std::string& binary, const std::string& arguments) {
    ScratchDir dir;
    const std::string command =
        binary + " " + arguments + " </dev/null >" + dir.file("out") + " 2>" + dir.file("err");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out"), dir.read("err")};
}

bool starts_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

const std::string program_synopsis = "Usage: skelvane [-h | --help | --version]\n";
const std::string report_synopsis =
    "Usage: skelvane-report [-h | --help | --version] [--bank FILE] [--all] [--retry FILE]\n"
    "                       [--last N] [--format=tsv] SESSION...\n";

}  // namespace

TEST(CommandLine, HelpNamesTheBanksTheSessionsTheKeysAndTheManualWithoutAScreen) {
    const Outcome help = run(SKELVANE_BINARY, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(starts_with(help.out, program_synopsis)) << help.out;
    for (const std::string& part :
         {std::string("question.db in the current directory"), std::string(SKELVANE_INSTALLED_BANK),
          std::string("and saves sessions in the current directory"), std::string("Keys: "),
          std::string("Esc or Q returns to the menu"), std::string("skelvane(1)"),
          std::string(SKELVANE_INSTALLED_GUIDE)}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    }
    EXPECT_EQ(help.out.find('\033'), std::string::npos) << "no screen was opened";
    EXPECT_EQ(run(SKELVANE_BINARY, "-h").out, help.out);
    for (std::size_t at = 0, next = 0; at < help.out.size(); at = next + 1) {
        next = help.out.find('\n', at);
        EXPECT_LE(next - at, 80u) << help.out.substr(at, next - at);
    }
}

TEST(CommandLine, TheProgramsAnswerAndRefuseAlike) {
    struct Case {
        const char* binary;
        std::string arguments;
        int status;
        std::string out_start;
        std::string err;  // exactly, or its start when it ends in "..."
    };
    const Case cases[] = {
        {SKELVANE_BINARY, "--version", 0, "skelvane 2.0a\n", ""},
        {SKELVANE_CHECK_BINARY, "--version", 0, "skelvane-check 2.0a\n", ""},
        {SKELVANE_CHECK_BINARY, "--help", 0,
         "Usage: skelvane-check [-h | --help | --version] [-q] [--stats] [FILE]\n", ""},
        {SKELVANE_CHECK_BINARY, "-h", 0, "Usage: skelvane-check [-h | --help | --version]", ""},
        {SKELVANE_BINARY, "--bogus", 2, "",
         "skelvane: unknown option --bogus\n" + program_synopsis},
        {SKELVANE_BINARY, "-x --help", 2, "", "skelvane: unknown option -x\n" + program_synopsis},
        {SKELVANE_BINARY, "question.db", 2, "",
         "skelvane: unexpected argument question.db\n" + program_synopsis},
        {SKELVANE_BINARY, "question.db --version", 0, "skelvane 2.0a\n", ""},
        {SKELVANE_CHECK_BINARY, "--bogus", 2, "",
         "skelvane-check: unknown option --bogus\n"
         "Usage: skelvane-check [-h | --help | --version] [-q] [--stats] [FILE]\n"},
        {SKELVANE_REPORT_BINARY, "--version", 0, "skelvane-report 2.0a\n", ""},
        {SKELVANE_REPORT_BINARY, "--bogus a.ses", 2, "",
         "skelvane-report: unknown option --bogus\n" + report_synopsis},
        {SKELVANE_REPORT_BINARY, "--last 0 --help", 2, "",
         "skelvane-report: --last needs a number of sessions\n" + report_synopsis},
        {SKELVANE_REPORT_BINARY, "--all", 2, "",
         "skelvane-report: no session file given\n" + report_synopsis},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.binary, c.arguments);
        const std::string what = std::string(c.binary) + " " + c.arguments;
        EXPECT_EQ(r.status, c.status) << what;
        if (c.out_start.empty()) {
            EXPECT_EQ(r.out, "") << what;
        } else {
            EXPECT_TRUE(starts_with(r.out, c.out_start)) << what << "\n" << r.out;
        }
        if (c.err.size() > 3 && c.err.ends_with("...")) {
            EXPECT_TRUE(starts_with(r.err, c.err.substr(0, c.err.size() - 3))) << what << r.err;
        } else {
            EXPECT_EQ(r.err, c.err) << what;
        }
    }
}

TEST(CommandLine, AnArgumentIsEchoedWithoutItsControlBytes) {
    // An escape sequence that would clear the user's terminal, from a mistyped argument.
    const Outcome program = run(SKELVANE_BINARY, "'x\033[2J'");
    EXPECT_EQ(program.status, 2);
    EXPECT_EQ(program.err, "skelvane: unexpected argument x?[2J\n" + program_synopsis);
    for (const char* binary : {SKELVANE_BINARY, SKELVANE_CHECK_BINARY, SKELVANE_REPORT_BINARY}) {
        const Outcome r = run(binary, "'-x\033[2J'");
        EXPECT_EQ(r.status, 2) << binary;
        EXPECT_NE(r.err.find(": unknown option -x?[2J\n"), std::string::npos) << binary << r.err;
    }
}

TEST(CommandLine, CheckersSummaryCountsInTheSingularAndThePlural) {
    const std::string clean = "3001|A|One?|A|B|C|Because.|Not B.|Not C.\n";
    const std::string no_comment = "3002|A|Two?|A|B|C||Not B.|Not C.\n";
    const std::string bad_answer = "3003|Q|Three?|A|B|C|Because.|Not B.|Not C.\n";
    struct Case {
        std::string bank;
        std::string summary;
    };
    const Case cases[] = {
        {no_comment, "1 question, 0 errors, 1 warning\n"},
        {clean + no_comment + bad_answer, "2 questions, 1 error, 1 warning\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("question.db", c.bank);
        const Outcome r = run(SKELVANE_CHECK_BINARY, dir.file("question.db"));
        EXPECT_TRUE(r.out.ends_with(c.summary)) << r.out;
    }
}
