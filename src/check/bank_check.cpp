#include "check/bank_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "bank/database_format.h"
#include "bank/question_bank.h"
#include "bank/working_sets.h"
#include "common/page_layout.h"
#include "common/wrap.h"

namespace {

using page_layout::ALERT_ROW;
using page_layout::COMMENT_WIDTH;
using page_layout::REMINDER;
using page_layout::TEXT_WIDTH;

enum Text { QUESTION, ANSWER_A, ANSWER_B, ANSWER_C, COMMENT, FIRST_WRONG, SECOND_WRONG };

class Checker {
public:
    Checker(BankReport& report, const FindingSink& sink) : report_(report), sink_(sink) {}

    void error(int line, const std::string& text) {
        ++report_.error_count;
        sink_({line, true, text});
    }
    void warning(int line, const std::string& text) {
        ++report_.warning_count;
        sink_({line, false, text});
    }

    void read(DatabaseReader& reader);

private:
    bool next_line(DatabaseReader& reader, DatabaseLine& line);
    void line_warnings(const DatabaseLine& line);
    void question_line(const DatabaseLine& line);
    void question_warnings(int line, const QuestionFields& fields);
    void stop_reading(DatabaseReader& reader, int stop_line);

    BankReport& report_;
    const FindingSink& sink_;
    int number_ = 0;       // of the line read last
    int ctrl_z_line_ = 0;  // where a Ctrl-Z ended the file, once one has
    std::int16_t last_number_ = 0;
    bool reported_full_ = false;
    // Question texts seen, for the warning on a repeated one; only as many as the program holds.
    std::map<std::string, int> questions_seen_;
};

std::string reason(LineFault fault) {
    return fault_reason(fault) + 1;
}  // without its newline

bool in_a_working_set(int number) {
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        const QuestionRange* range = set->ranges;
        do {
            if (number >= range->low && number <= range->high) return true;
            ++range;
        } while (range->low != range->high);
    }
    return false;
}

std::size_t longest_word(const char* text) {
    std::size_t longest = 0;
    std::size_t current = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool forced_break = c[0] == '\\' && c[1] == 'n';
        if (*c == ' ' || forced_break) {
            current = 0;
            if (forced_break) ++c;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return longest;
}

// The first control byte in the record's texts, or -1. The program shows each as the glyph a PC
// text screen has for it, which a Tab, say, was hardly meant to be.
int first_control_byte(const QuestionFields& fields) {
    for (int t = 0; t < TEXT_COUNT; ++t) {
        for (std::size_t i = 0; i < fields.lengths[t]; ++i) {
            const auto byte = static_cast<unsigned char>(fields.texts[t][i]);
            if (byte < 32 || byte == 127) return byte;
        }
    }
    return -1;
}

// The whole of a cut line is read too, so that its lone carriage returns are all counted.
bool Checker::next_line(DatabaseReader& reader, DatabaseLine& line) {
    const bool more = reader.next(line);
    if (more) {
        ++number_;
        if (line.cut) reader.finish(line);
    }
    // A Ctrl-Z ends the line it stands in; one at the start of a line stands on a line of its own.
    if (reader.ended_by_ctrl_z() && ctrl_z_line_ == 0) ctrl_z_line_ = more ? number_ : number_ + 1;
    return more;
}

// What the program reads other than a reader of the file would think, without a word.
void Checker::line_warnings(const DatabaseLine& line) {
    if (number_ == 1 && std::strncmp(line.text, "\xEF\xBB\xBF", 3) == 0)
        warning(number_, "a UTF-8 byte-order mark, which the program reads as part of the line");
    if (line.lone_carriage_returns > 0) {
        warning(number_, "carriage returns without a line feed: " +
                             std::to_string(line.lone_carriage_returns + 1) + " lines read as one");
    }
}

void Checker::question_line(const DatabaseLine& line) {
    const int number = number_;
    if (report_.questions == MAX_QUESTIONS && !reported_full_) {
        reported_full_ = true;
        error(number, reason(LineFault::too_many_questions));
    }
    std::string copy(line.text, line.length);
    QuestionFields fields{};
    const LineFault fault = split_question_line(copy.data(), last_number_, fields);
    if (fault != LineFault::none) return error(number, reason(fault));
    last_number_ = fields.number;
    ++report_.questions;
    KeyFacts facts{};
    if (key_facts(fields, facts)) report_.keys.push_back(facts);
    for (std::size_t i = 0; i < line.length; ++i) {
        if (static_cast<unsigned char>(line.text[i]) >= 128) {
            warning(number, "bytes outside plain ASCII");
            break;
        }
    }
    if (const int control = first_control_byte(fields); control >= 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%02X", control);
        warning(number, std::string("control byte ") + hex +
                            " in a text, shown as its code page 437 glyph");
    }
    if (fields.past_ninth[0] != '\0')
        warning(number, "fields past the ninth, which the program ignores");
    question_warnings(number, fields);
}

void Checker::question_warnings(int line, const QuestionFields& fields) {
    const char* const* texts = fields.texts;
    if (!in_a_working_set(fields.number))
        warning(line, "question number outside every working set");
    if (report_.questions <= MAX_QUESTIONS) {
        const auto [seen, fresh] = questions_seen_.emplace(texts[QUESTION], line);
        if (!fresh) warning(line, "same question text as line " + std::to_string(seen->second));
    }
    const char* names[] = {"A", "B", "C"};
    for (int a = ANSWER_A; a <= ANSWER_C; ++a) {
        for (int b = a + 1; b <= ANSWER_C; ++b) {
            if (std::strcmp(texts[a], texts[b]) == 0) {
                warning(line, std::string("answers ") + names[a - 1] + " and " + names[b - 1] +
                                  " are the same");
            }
        }
    }
    if (texts[COMMENT][0] == '\0') warning(line, "no comment");
    if (texts[FIRST_WRONG][0] == '\0') warning(line, "no comment on the first wrong answer");
    if (texts[SECOND_WRONG][0] == '\0') warning(line, "no comment on the second wrong answer");
    for (int t = QUESTION; t <= SECOND_WRONG; ++t) {
        const std::size_t width = t < COMMENT ? TEXT_WIDTH : COMMENT_WIDTH;
        if (longest_word(texts[t]) > width) {
            warning(line, "a word longer than the line (" + std::to_string(width) + " characters)");
            break;
        }
    }
    const int end = locked_page_end(texts);
    if (end > ALERT_ROW) {
        warning(line, "the locked page reaches row " + std::to_string(end - 1) +
                          ", past the alert row " + std::to_string(ALERT_ROW) +
                          " of a 25-row screen");
    }
}

// A short line ends the database; whatever follows it is never read, which the program does not
// mind.
void Checker::stop_reading(DatabaseReader& reader, int stop_line) {
    DatabaseLine line{};
    while (next_line(reader, line)) {
        if (line.length == 0) continue;
        warning(stop_line, "reading stops at this short line");
        warning(number_, "never read: the database ends at line " + std::to_string(stop_line));
        return;
    }
}

// Checks from the left as the loader does, so that its first error is the loader's refusal, and
// goes on to the end.
void Checker::read(DatabaseReader& reader) {
    DatabaseLine line{};
    while (next_line(reader, line)) {
        if (line.counted_length() < END_LINE_LENGTH) {
            stop_reading(reader, number_);
            break;
        }
        line_warnings(line);
        const LineFault fault = line_fault(line);
        if (fault != LineFault::none) {
            error(number_, reason(fault));
        } else if (!is_comment(line)) {
            question_line(line);
        }
    }
    if (ctrl_z_line_ != 0 && reader.bytes_after_ctrl_z() > 0) {
        warning(ctrl_z_line_, "a Ctrl-Z ends the file here: the " +
                                  std::to_string(reader.bytes_after_ctrl_z()) +
                                  " bytes after it are never read");
    }
}

}  // namespace

int locked_page_end(const char* const texts[7]) {
    int r = page_layout::TOP_ROW + wrapped_lines(texts[QUESTION], TEXT_WIDTH);
    for (int a = ANSWER_A; a <= ANSWER_C; ++a)
        r += 1 + wrapped_lines(texts[a], TEXT_WIDTH);
    r += 2;  // the rule and the verdict
    if (texts[COMMENT][0] != '\0') r += wrapped_lines(texts[COMMENT], COMMENT_WIDTH);
    int end = r;
    for (const char* below : {texts[FIRST_WRONG], texts[SECOND_WRONG], REMINDER}) {
        if (below[0] != '\0') end = std::max(end, r + 1 + wrapped_lines(below, COMMENT_WIDTH));
    }
    return end;
}

BankReport check_bank(std::FILE* file, std::size_t size, const FindingSink& sink) {
    BankReport report;
    Checker checker(report, sink);
    if (size == 0) {
        checker.error(0, "the file's size reads as 0 bytes: the program refuses it as empty");
        return report;
    }
    auto reader = std::make_unique<DatabaseReader>(file, size);
    checker.read(*reader);
    report.read_failed = reader->failed();
    report.read_error = reader->read_error();
    report.size_changed = reader->size_changed();
    for (const std::string& text : cue_warnings(report.keys))
        checker.warning(0, text);
    return report;
}
