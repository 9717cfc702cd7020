#pragma once
// The question database format: how its lines are read and how a question line splits into a
// record's fields. The program's loader and the bank checker both read through this.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads at most this many characters at a time, the line feed included.
inline constexpr std::size_t LINE_CAPACITY = 1999;
// A line of fewer characters than this, its line feed counted, ends the database.
inline constexpr std::size_t END_LINE_LENGTH = 3;

inline constexpr std::int16_t LOWEST_QUESTION_NUMBER = 3000;
inline constexpr std::int16_t HIGHEST_QUESTION_NUMBER = 16000;

struct DatabaseLine {
    char* text;          // without its line feed, NUL-terminated (a NUL of its own may come first)
    std::size_t length;  // characters kept, up to LINE_CAPACITY
    bool had_line_feed;
    bool too_long;  // more than LINE_CAPACITY characters with the line feed
    bool nul_byte;  // holds a NUL, which no text can: a question line with one is refused
    // The reading stopped before the line's end, once the line was sure to be refused: at its
    // 2000th character, or at a question line's NUL. The next line starts after its end.
    bool cut;
    // Carriage returns followed by more of the line: line ends of a carriage return alone,
    // dropped like every carriage return, so that the lines they ended are read as one.
    int lone_carriage_returns;
    std::size_t counted_length() const { return length + (had_line_feed ? 1 : 0); }
};

// Asked between chunks of a long read; true ends the reading as if the file ended there.
using StopAsked = bool (*)();

// Reads a file as DOS text: every carriage return is dropped and a Ctrl-Z ends the file. Reads
// no more than `limit` bytes, the size measured beforehand, so what it returns never exceeds
// that; a file found to end anywhere else fails the reading. Every other byte, control bytes
// included, is part of its line.
class DatabaseReader {
public:
    DatabaseReader(std::FILE* file, std::size_t limit, StopAsked stop_asked = nullptr)
        : file_(file), limit_(limit), stop_asked_(stop_asked) {}
    bool next(DatabaseLine& line);  // false at the end of the file
    // Reads the rest of a cut line up to its end, counting its lone carriage returns; the text
    // kept stays as it was. Only a reader that goes on after a refused line needs it.
    void finish(DatabaseLine& line);
    // A read failed, or the file did not end at the size measured: it shrank or grew meanwhile.
    // The lines already returned are then no bank to keep.
    bool failed() const { return failed_; }
    int read_error() const { return read_error_; }  // the errno of a failed read, or 0
    bool size_changed() const { return size_changed_; }
    bool stopped() const { return stopped_; }  // ended because a stop was asked
    // Whether a Ctrl-Z ended the file, and how many bytes after it were left unread.
    bool ended_by_ctrl_z() const { return ended_by_ctrl_z_; }
    std::size_t bytes_after_ctrl_z() const { return bytes_after_ctrl_z_; }

private:
    bool fill();  // the next chunk of the file; false at its end
    void append(const char* bytes, std::size_t length, DatabaseLine& line);
    bool take_special(char byte, DatabaseLine& line);  // false when the byte ends the line
    void end_at_ctrl_z();

    std::FILE* file_;
    std::size_t limit_;
    StopAsked stop_asked_;
    std::size_t consumed_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    int read_error_ = 0;
    bool size_changed_ = false;
    bool stopped_ = false;
    bool ended_by_ctrl_z_ = false;
    std::size_t bytes_after_ctrl_z_ = 0;
    bool rest_to_skip_ = false;  // the last line was cut and not finished
    bool carriage_return_pending_ = false;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    static constexpr std::size_t CHUNK_SIZE = 1 << 16;
    char chunk_[CHUNK_SIZE + 1];  // and a NUL after the bytes read
    char line_[LINE_CAPACITY + 1];
};

enum class LineFault {
    none,
    not_enough_fields,
    bad_number,
    sequence,
    bad_answer,
    question_too_long,
    text_too_long,
    nul_byte,
    line_too_long,
    too_many_questions,
};

// The reason the loader shows for a refused line, starting with its newline.
const char* fault_reason(LineFault fault);

// The seven texts of a question line in their order: question, answers A to C, comment, the
// comments on the first and the second wrong answer.
inline constexpr int TEXT_COUNT = 7;

struct QuestionFields {
    std::int16_t number;
    std::uint8_t answer;
    const char* texts[TEXT_COUNT];
    std::size_t lengths[TEXT_COUNT];
    const char* past_ninth;  // what follows the ninth field, which is ignored; empty if nothing
};

// Splits a question line (without its line feed) into its fields, checking them from the left.
// Writes into the line: every separator consumed becomes a NUL.
LineFault split_question_line(char* line, std::int16_t last_number, QuestionFields& fields);

// The fault of a line that cannot be stored whatever its fields hold, looked at before them;
// none for a comment line that may be skipped. The first byte that decides wins: a NUL within
// the first 1999 characters of a question line, else its length.
LineFault line_fault(const DatabaseLine& line);
inline bool is_comment(const DatabaseLine& line) {
    return line.text[0] == '#';
}
