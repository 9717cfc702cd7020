#include "bank/database_format.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "bank/question_bank.h"
#include "common/decimal.h"

namespace {

constexpr char CTRL_Z = 26;

// The first of the bytes that are not simply part of a line: they end it, end the file, are
// dropped, or make the line one that no text can hold. The chunk ends in a NUL of its own, so
// the C library's scan finds a NUL byte of the file and the chunk's end alike.
std::size_t first_special(const char* chunk) {
    return std::strcspn(chunk, "\n\r\x1a");
}

bool read_answer(const char* text, std::uint8_t& answer) {
    switch (std::toupper(static_cast<unsigned char>(text[0]))) {
        case 'X':
            answer = ANSWER_ANY;
            return true;
        case 'A':
            answer = 1;
            return true;
        case 'B':
            answer = 2;
            return true;
        case 'C':
            answer = 3;
            return true;
        default:
            return false;
    }
}

// Once a question line holds a NUL and is long enough not to end the database, it is refused,
// and nothing more of it matters.
bool refused_already(const DatabaseLine& line) {
    return line.nul_byte && line.length >= END_LINE_LENGTH && !is_comment(line);
}

}  // namespace

bool DatabaseReader::fill() {
    if (ended_) return false;
    if (stop_asked_ != nullptr && stop_asked_()) {
        stopped_ = ended_ = true;
        return false;
    }
    const std::size_t left = limit_ - consumed_;
    const std::size_t want = left < CHUNK_SIZE ? left : CHUNK_SIZE;
    filled_ = want == 0 ? 0 : std::fread(chunk_, 1, want, file_);
    chunk_[filled_] = '\0';
    pos_ = 0;
    consumed_ += filled_;
    if (filled_ > 0) return true;
    ended_ = true;
    // The file must end where it was measured to: one that shrank or grew since is another
    // file in part, whose last line may be cut short.
    const bool grew = want == 0 && std::fgetc(file_) != EOF;
    if (std::ferror(file_) != 0) {
        failed_ = true;
        read_error_ = errno;
    } else if (grew || want > 0) {
        failed_ = size_changed_ = true;
    }
    return false;
}

void DatabaseReader::append(const char* bytes, std::size_t length, DatabaseLine& line) {
    if (length == 0) return;
    if (carriage_return_pending_) {
        carriage_return_pending_ = false;
        ++line.lone_carriage_returns;
    }
    const std::size_t room = LINE_CAPACITY - line.length;
    const std::size_t taken = length < room ? length : room;
    std::memcpy(line_ + line.length, bytes, taken);
    line.length += taken;
    if (taken < length) line.too_long = true;
}

void DatabaseReader::end_at_ctrl_z() {
    ended_ = ended_by_ctrl_z_ = true;
    bytes_after_ctrl_z_ = (filled_ - pos_) + (limit_ - consumed_);
    pos_ = filled_ = 0;
}

// Carriage returns are dropped wherever they stand, a line feed ends the line and a Ctrl-Z the
// file; a NUL is kept and marks the line.
bool DatabaseReader::take_special(char byte, DatabaseLine& line) {
    switch (byte) {
        case '\r':
            carriage_return_pending_ = true;
            return true;
        case '\n':
            line.had_line_feed = true;
            return false;
        case CTRL_Z:
            end_at_ctrl_z();
            return false;
        default:
            // Past the 1999th character the line is refused for its length whatever follows.
            if (line.length < LINE_CAPACITY) line.nul_byte = true;
            append(&byte, 1, line);
            return true;
    }
}

bool DatabaseReader::next(DatabaseLine& line) {
    if (rest_to_skip_) {
        DatabaseLine rest{};
        rest.cut = true;
        finish(rest);
    }
    line = {line_, 0, false, false, false, false, 0};
    carriage_return_pending_ = false;
    while (!line.too_long && !refused_already(line) && (pos_ < filled_ || fill())) {
        const char* start = chunk_ + pos_;
        const std::size_t available = filled_ - pos_;
        // Only the special bytes need a second look, so the runs between them are copied whole.
        const std::size_t plain = first_special(start);
        append(start, plain, line);
        pos_ += plain;
        if (plain == available) continue;
        ++pos_;
        if (!take_special(start[plain], line)) break;
    }
    // A read that failed leaves no line to trust, the one it was in the middle of least of all.
    if (failed_) return false;
    if (line.length == LINE_CAPACITY && line.had_line_feed) line.too_long = true;
    line.cut = !line.had_line_feed && (line.too_long || refused_already(line)) && !ended_;
    rest_to_skip_ = line.cut;
    line_[line.length] = '\0';
    return line.length > 0 || line.had_line_feed;
}

void DatabaseReader::finish(DatabaseLine& line) {
    rest_to_skip_ = false;
    while (line.cut && (pos_ < filled_ || fill())) {
        const char* start = chunk_ + pos_;
        const std::size_t available = filled_ - pos_;
        const std::size_t plain = first_special(start);
        // A NUL byte is no more than part of the line here.
        const bool nul = plain < available && start[plain] == '\0';
        if ((plain > 0 || nul) && carriage_return_pending_) {
            carriage_return_pending_ = false;
            ++line.lone_carriage_returns;
        }
        pos_ += plain;
        if (plain == available) continue;
        ++pos_;
        if (nul) continue;
        if (start[plain] == '\r') {
            carriage_return_pending_ = true;
            continue;
        }
        line.cut = false;
        if (start[plain] == '\n') {
            line.had_line_feed = true;
        } else {
            end_at_ctrl_z();
        }
    }
    line.cut = false;
    carriage_return_pending_ = false;
}

const char* fault_reason(LineFault fault) {
    switch (fault) {
        case LineFault::none:
            return "";
        case LineFault::not_enough_fields:
            return "\nNot enough fields in line";
        case LineFault::bad_number:
            return "\nBad question number";
        case LineFault::sequence:
            return "\nQuestion number sequence error";
        case LineFault::bad_answer:
            return "\nBad answer field";
        case LineFault::question_too_long:
            return "\nQuestion text longer than 599 characters";
        case LineFault::text_too_long:
            return "\nAnswer or comment longer than 199 characters";
        case LineFault::nul_byte:
            return "\nNUL byte in line";
        case LineFault::line_too_long:
            return "\nLine longer than 1998 characters";
        case LineFault::too_many_questions:
            return "\nMore than 900 questions";
    }
    return "";
}

namespace {

// Cuts the first field off the rest of a line at its "|", which becomes a NUL, and tells its
// length. False when nothing of the line is left, so a "|" at the very end opens no further
// field.
bool cut_field(char*& rest, char*& field, std::size_t& length) {
    if (*rest == '\0') return false;
    field = rest;
    char* end = strchrnul(rest, '|');
    length = static_cast<std::size_t>(end - field);
    if (*end == '\0') {
        rest = end;
    } else {
        *end = '\0';
        rest = end + 1;
    }
    return true;
}

}  // namespace

LineFault split_question_line(char* line, std::int16_t last_number, QuestionFields& fields) {
    char* rest = line;
    for (int field_number = 1; field_number <= 9; ++field_number) {
        char* field = rest;  // a ninth field left out is the empty text at the line's end
        std::size_t length = 0;
        if (!cut_field(rest, field, length) && field_number < 9)
            return LineFault::not_enough_fields;
        if (field_number == 1) {
            const long number = read_decimal(field);
            if (number < LOWEST_QUESTION_NUMBER || number > HIGHEST_QUESTION_NUMBER) {
                return LineFault::bad_number;
            }
            if (number <= last_number) return LineFault::sequence;
            fields.number = static_cast<std::int16_t>(number);
        } else if (field_number == 2) {
            if (!read_answer(field, fields.answer)) return LineFault::bad_answer;
        } else {
            const int text = field_number - 3;
            if (text == 0 && length >= QUESTION_TEXT_SIZE) return LineFault::question_too_long;
            if (text > 0 && length >= OTHER_TEXT_SIZE) return LineFault::text_too_long;
            fields.texts[text] = field;
            fields.lengths[text] = length;
        }
    }
    fields.past_ninth = rest;
    return LineFault::none;
}

LineFault line_fault(const DatabaseLine& line) {
    if (is_comment(line)) return line.too_long ? LineFault::line_too_long : LineFault::none;
    if (line.nul_byte) return LineFault::nul_byte;
    if (line.too_long) return LineFault::line_too_long;
    return LineFault::none;
}
