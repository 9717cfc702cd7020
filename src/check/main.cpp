// skelvane-check: reports every problem of a question bank at once, in the way compilers do.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank/loader.h"
#include "check/bank_check.h"
#include "common/command_line_options.h"
#include "common/printable.h"
#include "common/standard_output.h"

namespace {

constexpr const char* SYNOPSIS =
    "Usage: skelvane-check [-h | --help | --version] [-q] [--stats] [FILE]\n";

// What --help prints after the synopsis.
constexpr const char* USAGE =
    "Checks a Skelvane question bank (default: question.db in the current directory) and\n"
    "reports every problem as FILE:LINE: error: TEXT or FILE:LINE: warning: TEXT, and the\n"
    "answer cues of the whole bank (keys that can be told without knowing the answer) as\n"
    "FILE: warning: TEXT.\n"
    "\n"
    "  -q         report errors only\n"
    "  --stats    then print the figures behind the answer cues, block by block\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be read or the report\n"
    "cannot be written.\n";

enum class Option : std::uint8_t { help, version, quiet, stats };

constexpr OptionRow<Option> option_table[] = {
    {"--help", "-h", Option::help, OptionTakes::answer},
    {"--version", {}, Option::version, OptionTakes::answer},
    {"-q", {}, Option::quiet},
    {"--stats", {}, Option::stats},
};

// Past this many, findings are counted but not shown: a file of millions of faulty lines
// otherwise buries its first faults in output nobody reads.
constexpr long MOST_SHOWN = 2000;

// A file name or argument as it may reach the terminal: never as a control byte.
std::string shown(const std::string& name) {
    return printable_name(name, locale_charset());
}

int unreadable(const std::string& name, const char* why) {
    std::fprintf(stderr, "skelvane-check: %s: %s\n", shown(name).c_str(), why);
    return 2;
}

// The status, or 2 after saying why the output did not reach standard output.
int finished(int status) {
    return standard_output_written("skelvane-check") ? status : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");
    const CommandLine<Option> line = read_command_line(argc, argv, option_table);
    if (!line.refusal.empty()) return refuse_command_line("skelvane-check", line.refusal, SYNOPSIS);
    if (line.has(Option::help)) {
        std::fputs(SYNOPSIS, stdout);
        std::fputs(USAGE, stdout);
        return finished(0);
    }
    if (line.has(Option::version)) {
        std::puts("skelvane-check " SKELVANE_VERSION);
        return finished(0);
    }
    const bool quiet = line.has(Option::quiet);
    const bool stats = line.has(Option::stats);
    // Of several files, the last is checked.
    const std::string name = line.operands.empty() ? "question.db" : line.operands.back();
    const DatabaseFile opened = open_database_file(name.c_str());
    if (opened.fault == OpenFault::not_regular) return unreadable(name, "not a regular file");
    if (opened.fault != OpenFault::none) return unreadable(name, std::strerror(opened.error));
    const Charset charset = locale_charset();
    const std::string file = printable_name(name, charset);
    long listed = 0;
    long not_shown = 0;
    const auto print = [&](const Finding& f) {
        if (quiet && !f.error) return;
        if (listed == MOST_SHOWN) {
            ++not_shown;
            return;
        }
        ++listed;
        const char* kind = f.error ? "error" : "warning";
        // A finding quotes the bank's own bytes.
        const std::string text = printable_bank_text(f.text, charset);
        if (f.line > 0) {
            std::printf("%s:%d: %s: %s\n", file.c_str(), f.line, kind, text.c_str());
        } else {
            std::printf("%s: %s: %s\n", file.c_str(), kind, text.c_str());  // the whole file
        }
    };
    const BankReport report = check_bank(opened.file.get(), opened.size, print);
    if (report.read_failed)
        return unreadable(name, report.size_changed ? "its size changed while it was read"
                                                    : std::strerror(report.read_error));
    if (not_shown > 0) std::printf("... and %ld more not shown\n", not_shown);
    std::printf("%d question%s, %ld error%s, %ld warning%s\n", report.questions,
                report.questions == 1 ? "" : "s", report.errors(), report.errors() == 1 ? "" : "s",
                report.warnings(), report.warnings() == 1 ? "" : "s");
    if (stats) std::printf("\n%s", cue_figures_table(report.keys).c_str());
    return finished(report.errors() > 0 ? 1 : 0);
}
