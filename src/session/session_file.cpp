#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_handle.h"
#include "common/file_identity.h"
#include "common/file_io.h"
#include "exam/exam.h"
#include "session/session_format.h"
#include "session/session_reader.h"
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

bool load_failed(Console& con, const char* message) {
    report(con, message);
    return false;
}

}  // namespace

WriteResult write_session(const TestState& test, const char* name) {
    return write_file_atomically(name, encode_session(test));
}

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
        struct stat info {};
        if (stat(name, &info) == 0) {
            // By what the file is, not what it is called: a link to the bank is the bank.
            if (exam.bank.database_identity == identity_of(info)) {
                report(con, "That file is the question database; choose another name.");
                continue;
            }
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
        switch (write_session(test, name)) {
            case WriteResult::written:
                exam.test.answers_unsaved = false;
                return;
            case WriteResult::cannot_create:
                report(con, "Error opening output file");
                continue;
            case WriteResult::write_failed:
                report(con, "Error writing session save file - ");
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
    }
    return "";
}

}  // namespace

bool load_session(Exam& exam) {
    Console& con = exam.con;
    char name[NAME_CAPACITY];
    if (!ask_file_name(con, "Enter the name of the file containing the desired session", name))
        return false;
    const SessionRead read = read_session_file(name, exam.bank.question_total);
    if (read.fault != SessionFault::none)
        return load_failed(con, session_fault_message(read.fault));
    install_session(read.session, exam.test);
    exam.settings.question_count = read.session.count;
    return true;
}
