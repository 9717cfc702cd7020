#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/file_io.h"
#include "exam/exam.h"
#include "session/session_format.h"
#include "session/session_reader.h"
#include "session/session_save.h"
#include "ui/console.h"
#include "ui/window.h"

namespace {

constexpr std::size_t NAME_CAPACITY = 150;

// Shows the prompt and reads a file name; false when the user cancels.
bool ask_file_name(Console& con, const char* question, char (&name)[NAME_CAPACITY]) {
    win_clear(con);
    win_printf_at(con, 10, 10, "%s", question);
    win_printf_at(con, 12, 10, "File name: ");
    win_getstr(con, name, sizeof name);
    return name[0] != '\0';
}

// The message promises the reason after its dash.
std::string write_error_message(int error) {
    return std::string("Error writing session save file - ") + std::strerror(error);
}

bool load_failed(Console& con, const char* message) {
    report(con, message);
    return false;
}

}  // namespace

void save_session(Exam& exam) {
    Console& con = exam.con;
    TestState& test = exam.test;
    if (test.entry_count == 0) {
        report(con, "There is no test to save yet.");
        return;
    }
    for (;;) {
        char name[NAME_CAPACITY];
        if (!ask_file_name(con, "Enter the name of the file to hold this session", name)) return;
        if (std::strpbrk(name, "?*") != nullptr) {
            report(con, "Wildcards are not allowed in the file name.");
            continue;
        }
        if (save_would_take_bank(name, exam.bank)) {
            report(con, "That file is the question database; choose another name.");
            continue;
        }
        struct stat info {};
        if (stat(name, &info) == 0) {
            if (!ask_yes_no(con,
                            "A file of that name already exists.  Do you wish to overwrite it?")) {
                continue;
            }
            // Only a file's place can be taken; a directory of that name stays what it is.
            if (!S_ISREG(info.st_mode)) {
                report(con, "Error opening output file");
                continue;
            }
        }
        const WriteOutcome saved = save_session_files(name, test, exam.bank);
        switch (saved.result) {
            case WriteResult::written:
                exam.test.answers_unsaved = false;
                return;
            case WriteResult::cannot_create:
            case WriteResult::exists:
                report(con, "Error opening output file");
                continue;
            case WriteResult::write_failed:
                report(con, write_error_message(saved.error).c_str());
                return;
        }
    }
}

namespace {

const char* session_fault_message(SessionFault fault) {
    switch (fault) {
        case SessionFault::none:
            break;
        case SessionFault::not_found:
            return "Couldn't find the input file.";
        case SessionFault::cannot_open:
            return "Error opening input file.";
        case SessionFault::read_failed:
            return "Error reading session save file";
        case SessionFault::not_a_session:
            return "Error, specified input file is probably not a saved session";
        case SessionFault::questions_gone:
            break;  // says how many
    }
    return "";
}

std::string questions_gone_message(int missing) {
    return std::to_string(missing) +
           (missing == 1 ? " of this test's questions is" : " of this test's questions are") +
           " gone from the question bank.";
}

// Too long for the alert row alone: its first half goes on the row above.
void say_found_by_number(Console& con) {
    win_printf_at(con, lowest_row(con, static_cast<std::int16_t>(con.term.rows() - 4)), 10,
                  "The question bank has changed since this test was saved;");
    report(con, "its questions were found by number.");
}

}  // namespace

bool load_session(Exam& exam) {
    Console& con = exam.con;
    char name[NAME_CAPACITY];
    if (!ask_file_name(con, "Enter the name of the file containing the desired session", name))
        return false;
    const SessionRead read = read_session_file(name, exam.bank);
    if (read.fault == SessionFault::questions_gone)
        return load_failed(con, questions_gone_message(read.missing).c_str());
    if (read.fault != SessionFault::none)
        return load_failed(con, session_fault_message(read.fault));
    if (read.found_by_number) say_found_by_number(con);
    install_session(read.session, exam.test);
    exam.settings.question_count = read.session.count;
    return true;
}
