#include "app/loading_screen.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/program_end.h"
#include "bank/loader.h"
#include "platform/signals.h"
#include "ui/window.h"

namespace {

constexpr std::int16_t PROGRESS_ROW = 18;
constexpr std::int16_t NUMBER_COLUMN = 35;
constexpr std::int16_t TEXT_COLUMN = 10;

const char* open_fault_message(OpenFault fault) {
    switch (fault) {
        case OpenFault::none:
            break;
        case OpenFault::no_table_memory:
            return "Could not allocate memory for the question structures";
        case OpenFault::not_found:
            return "Couldn't find the question database file";
        case OpenFault::no_store_memory:
            return "Not enough memory to hold the question database";
        case OpenFault::cannot_open:
            return "Couldn't open the question database file\n";
        case OpenFault::not_regular:
            return "The question database is not a regular file";
    }
    return "";
}

// The number of the question just stored reaches the terminal no more often than a display can
// show it, and is drawn only then: drawing every number of a large bank would cost more than
// reading it. The last number always shows, before any refusal, which stands after it.
class Progress {
public:
    explicit Progress(Console& con) : con_(con) {}
    ~Progress() {
        if (unshown_) draw();
        con_.term.refresh();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void stored(std::int16_t number) {
        last_ = number;
        unshown_ = true;
        if (++since_check_ < CHECK_EVERY) return;
        since_check_ = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - shown_ < std::chrono::milliseconds(16)) return;
        shown_ = now;
        draw();
        con_.term.refresh();
    }

private:
    void draw() {
        win_printf_at(con_, PROGRESS_ROW, NUMBER_COLUMN, "%d", last_);
        unshown_ = false;
    }

    static constexpr int CHECK_EVERY = 8;
    Console& con_;
    int since_check_ = CHECK_EVERY - 1;
    std::chrono::steady_clock::time_point shown_{};
    std::int16_t last_ = 0;
    bool unshown_ = false;
};

// A request to end the program ends a long read too, between two chunks of the file.
bool termination_asked() {
    return termination_signal() != 0;
}

// One row below where the last text ended, in the same column; the rest of the row it leaves
// is cleared up to the frame. A message that would run past the frame from there starts at
// column 10 instead, so that it stays whole inside the frame. A screen too small for it, with
// no such row inside the frame or too narrow, is left as it is: false.
bool write_below(Console& con, const char* message) {
    int row = 0;
    int end = 0;
    con.term.cursor(row, end);
    const int inside = con.term.cols() - 1;
    const int length = static_cast<int>(std::strlen(message));
    const int column = end + length > inside ? TEXT_COLUMN : end;
    if (row + 1 > con.term.rows() - 2 || column + length > inside) return false;
    write_blanks(con, static_cast<std::int16_t>(inside > end ? inside - end : 0));
    win_move(con, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row + 1));
    win_addstr(con, message);
    return true;
}

// The reason stands below where the progress left the cursor, the line's number below the
// reason.
[[noreturn]] void refuse_line(Console& con, LineFault fault, int line_number) {
    const char* reason = fault_reason(fault) + 1;  // without its leading newline
    char where[64];
    std::snprintf(where, sizeof where, "Error parsing question database on line %d", line_number);
    FatalDetail detail;
    detail.lines = std::string(reason) + "\n" + where + "\n";
    detail.shown_whole = write_below(con, reason);
    detail.shown_whole = write_below(con, where) && detail.shown_whole;
    fatal_error(con, "Please fix and rerun", detail);
}

// The read error, with its reason where there is one.
std::string read_error_message(const DatabaseReader& reader) {
    std::string message = "Error reading the question database file";
    if (reader.read_error() != 0) {
        message += ": ";
        message += std::strerror(reader.read_error());
    } else if (reader.size_changed()) {
        message += ": its size changed";
    }
    return message;
}

}  // namespace

void load_question_database(Program& p) {
    read_question_database(p);
    win_printf_at(p.console, 19, 10, "Loaded %d questions.", p.bank.question_total);
    p.console.term.refresh();
    press_any_key(p.console);
}

void read_question_database(Program& p) {
    DatabaseFile opened = open_question_database(p);
    read_opened_database(p, opened);
}

DatabaseFile open_question_database(Program& p) {
    DatabaseFile opened = open_database(p.bank, p.database_name);
    if (opened.fault != OpenFault::none) fatal_error(p.console, open_fault_message(opened.fault));
    return opened;
}

void read_opened_database(Program& p, DatabaseFile& opened) {
    Console& con = p.console;
    win_printf_at(con, PROGRESS_ROW, 10, "Loading the database...");
    con.term.refresh();
    auto reader =
        std::make_unique<DatabaseReader>(opened.file.get(), opened.size, termination_asked);
    ReadOutcome outcome;
    {
        Progress progress(con);
        outcome = read_questions(p.bank, *reader,
                                 [&progress](std::int16_t number) { progress.stored(number); });
    }
    if (outcome.stopped) throw Terminated{};
    if (outcome.fault != LineFault::none) refuse_line(con, outcome.fault, outcome.line_number);
    if (reader->failed()) fatal_error(con, read_error_message(*reader).c_str());
}
