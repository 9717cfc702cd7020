// skelvane-report: a score report by subject from saved sessions, on standard output.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/loader.h"
#include "common/command_line_options.h"
#include "common/database_path.h"
#include "common/printable.h"
#include "common/standard_output.h"
#include "report/readiness_report.h"
#include "report/retry_file.h"
#include "report/score_report.h"
#include "report/session_history.h"
#include "session/session_reader.h"

namespace {

constexpr const char* SYNOPSIS =
    "Usage: skelvane-report [-h | --help | --version] [--bank FILE] [--all] [--retry FILE]\n"
    "                       [--last N] [--format=tsv] SESSION...\n";

// What --help prints after the synopsis.
constexpr const char* USAGE =
    "Prints a score report by subject from sessions saved by skelvane: for one session its\n"
    "subjects, weakest first, and the questions answered wrong; for several, one line each in\n"
    "the order they were saved with where their questions come from, the trend of the mixed\n"
    "tests, the subjects over all of them, and the questions missed most often. Two files of\n"
    "the same test count once. The bank is question.db in the current directory, else the one\n"
    "installed with the program. The report opens with an estimate of the score on a\n"
    "60-question test drawn from the bank.\n"
    "\n"
    "  --bank FILE   read the questions from FILE\n"
    "  --all         list every question missed most often, not the first 20\n"
    "  --retry FILE  also write FILE, a new session of the questions last answered wrong or\n"
    "                not answered, for skelvane's L command; never over an existing file\n"
    "  --last N      report the N sessions saved last\n"
    "  --format=tsv  print the readiness figures as tab-separated records instead\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 when every session was reported, 1 when a file could not be, 2 for a bad\n"
    "command line.\n";

// A count of one or more in plain digits, else 0.
std::size_t session_count(std::string_view text) {
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return std::stoul(std::string(text));
}

bool is_session_count(std::string_view text) {
    return session_count(text) > 0;
}

bool is_format(std::string_view text) {
    return text == "tsv" || text == "text";
}

enum class Option : std::uint8_t { help, version, bank, retry, all, last, format };

constexpr OptionRow<Option> option_table[] = {
    {"--help", "-h", Option::help, OptionTakes::answer},
    {"--version", {}, Option::version, OptionTakes::answer},
    {"--bank", {}, Option::bank, OptionTakes::next, nullptr, "--bank needs a file name"},
    {"--retry", {}, Option::retry, OptionTakes::next, nullptr, "--retry needs a file name"},
    {"--all", {}, Option::all},
    {"--last",
     {},
     Option::last,
     OptionTakes::next,
     is_session_count,
     "--last needs a number of sessions"},
    {"--format", {}, Option::format, OptionTakes::joined, is_format},
};

// A file name or argument as it may reach the terminal: never as a control byte.
std::string shown(const std::string& name) {
    return printable_name(name, locale_charset());
}

const char* open_fault_text(OpenFault fault) {
    switch (fault) {
        case OpenFault::none:
            break;
        case OpenFault::no_table_memory:
        case OpenFault::no_store_memory:
            return "not enough memory to hold the question database, or the file is empty";
        case OpenFault::not_found:
            return "no such question database";
        case OpenFault::cannot_open:
            return "cannot open the question database";
        case OpenFault::not_regular:
            return "the question database is not a regular file";
    }
    return "";
}

// The bank as the program would load it; false after saying why not.
bool load_bank(const std::string& name, QuestionBank& bank) {
    DatabaseFile opened = open_database(bank, name.c_str());
    if (opened.fault != OpenFault::none) {
        std::fprintf(stderr, "skelvane-report: %s: %s\n", shown(name).c_str(),
                     open_fault_text(opened.fault));
        return false;
    }
    auto reader = std::make_unique<DatabaseReader>(opened.file.get(), opened.size);
    const ReadOutcome outcome = read_questions(bank, *reader, [](std::int16_t) {});
    if (outcome.fault != LineFault::none) {
        std::fprintf(stderr, "skelvane-report: %s:%d: %s\n", shown(name).c_str(),
                     outcome.line_number, fault_reason(outcome.fault) + 1);
        return false;
    }
    if (reader->failed()) {
        std::fprintf(stderr, "skelvane-report: %s: error reading the file\n", shown(name).c_str());
        return false;
    }
    return true;
}

const char* session_fault_text(SessionFault fault) {
    switch (fault) {
        case SessionFault::none:
            break;
        case SessionFault::not_found:
            return "no such file";
        case SessionFault::cannot_open:
            return "cannot open the file";
        case SessionFault::read_failed:
            return "error reading the file";
        case SessionFault::not_a_session:
            return "not a saved session of this question bank";
        case SessionFault::questions_gone:
            break;  // says how many
    }
    return "";
}

// Writes the retry file and says what became of it; false when none was written.
bool write_retry(const std::string& name, const std::vector<SessionReport>& sessions,
                 const QuestionBank& bank) {
    const RetryOutcome retry = write_retry_file(name.c_str(), one_per_test(sessions).kept, bank);
    switch (retry.result) {
        case RetryResult::written:
            std::printf("\nWrote %s: %d questions to try again.\n", shown(name).c_str(),
                        retry.questions);
            return true;
        case RetryResult::too_few:
            std::fprintf(stderr,
                         "skelvane-report: %s not written: %d question%s to try again, and a "
                         "test needs at least 2\n",
                         shown(name).c_str(), retry.questions, retry.questions == 1 ? "" : "s");
            break;
        case RetryResult::exists:
            std::fprintf(stderr, "skelvane-report: %s already exists; it is not written over\n",
                         shown(name).c_str());
            break;
        case RetryResult::takes_bank:
            std::fprintf(stderr, "skelvane-report: %s: that file is the question database\n",
                         shown(name).c_str());
            break;
        case RetryResult::failed:
            std::fprintf(stderr, "skelvane-report: %s: %s\n", shown(name).c_str(),
                         std::strerror(retry.error));
            break;
    }
    return false;
}

int usage_error(std::string_view refusal) {
    return refuse_command_line("skelvane-report", refusal, SYNOPSIS);
}

// Whatever reached standard output, or the status 1 after saying why it could not.
int finished(int status) {
    return standard_output_written("skelvane-report") ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const CommandLine<Option> line = read_command_line(argc, argv, option_table);
    if (!line.refusal.empty()) return usage_error(line.refusal);
    if (line.has(Option::help)) {
        std::fputs(SYNOPSIS, stdout);
        std::fputs(USAGE, stdout);
        return finished(0);
    }
    if (line.has(Option::version)) {
        std::printf("skelvane-report %s\n", SKELVANE_VERSION);
        return finished(0);
    }
    if (line.operands.empty()) return usage_error("no session file given");
    std::string bank_name = line.value(Option::bank);
    if (bank_name.empty()) bank_name = database_path(SKELVANE_DATA_DIR);
    const std::string retry_name = line.value(Option::retry);
    const std::size_t last = session_count(line.value(Option::last));
    const bool records = line.value(Option::format) == "tsv";
    const auto bank = std::make_unique<QuestionBank>();
    if (!load_bank(bank_name, *bank)) return 1;
    std::vector<SessionReport> sessions;
    int status = 0;
    for (const std::string& name : line.operands) {
        const SessionRead read = read_session_file(name.c_str(), *bank);
        if (read.fault == SessionFault::questions_gone) {
            std::fprintf(
                stderr, "skelvane-report: %s: %d of its questions %s gone from the question bank\n",
                shown(name).c_str(), read.missing, read.missing == 1 ? "is" : "are");
            status = 1;
            continue;
        }
        if (read.fault != SessionFault::none) {
            std::fprintf(stderr, "skelvane-report: %s: %s\n", shown(name).c_str(),
                         session_fault_text(read.fault));
            status = 1;
            continue;
        }
        if (read.found_by_number) {
            std::fprintf(stderr,
                         "skelvane-report: %s: the question bank has changed since this test was "
                         "saved; its questions were found by number\n",
                         shown(name).c_str());
        }
        sessions.push_back(describe_session(read.session, *bank, name, read.saved));
    }
    if (last > 0) keep_latest(sessions, last);
    const Readiness readiness = readiness_of(sessions, *bank);
    if (records) {
        print_readiness_records(stdout, readiness);
        return finished(status);
    }
    const Charset charset = locale_charset();
    const ReportOptions options{charset == Charset::utf8 ? Bars::blocks : Bars::hashes, charset,
                                line.has(Option::all)};
    if (!sessions.empty()) print_readiness_sentence(stdout, readiness);
    print_report(stdout, sessions, options);
    if (!sessions.empty()) print_readiness_subjects(stdout, readiness);
    if (!retry_name.empty() && !write_retry(retry_name, sessions, *bank)) status = 1;
    return finished(status);
}
