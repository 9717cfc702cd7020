#include "bank/loader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <new>

namespace {

// The fault of a line that cannot be stored at all, before its fields are looked at.
LineFault refusal_before_fields(const DatabaseLine& line, const QuestionBank& bank) {
    const LineFault fault = line_fault(line);
    if (fault != LineFault::none || is_comment(line)) return fault;
    if (bank.question_total == MAX_QUESTIONS) return LineFault::too_many_questions;
    return LineFault::none;
}

}  // namespace

DatabaseFile open_database_file(const char* name) {
    DatabaseFile opened;
    UniqueFd fd(open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        opened.error = errno;
        opened.fault =
            errno == ENOENT || errno == ENOTDIR ? OpenFault::not_found : OpenFault::cannot_open;
        return opened;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        opened.error = errno;
        opened.fault = OpenFault::cannot_open;
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.fault = OpenFault::not_regular;
        return opened;
    }
    // A regular file's reads never wait; the flag only kept the open from waiting.
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    opened.file = UniqueFile(fdopen(fd.get(), "rb"));
    if (!opened.file) {
        opened.error = errno;
        opened.fault = OpenFault::cannot_open;
        return opened;
    }
    fd.release();
    opened.size = static_cast<std::size_t>(info.st_size);
    opened.identity = identity_of(info);
    return opened;
}

DatabaseFile open_database(QuestionBank& bank, const char* name) {
    bank.table.reset(new (std::nothrow) QuestionRecord[MAX_QUESTIONS]);
    if (!bank.table) {
        DatabaseFile none;
        none.fault = OpenFault::no_table_memory;
        return none;
    }
    DatabaseFile opened = open_database_file(name);
    if (opened.fault != OpenFault::none) return opened;
    bank.text_store = allocate_text_store(opened.size);
    if (!bank.text_store) {
        opened.fault = OpenFault::no_store_memory;
        return opened;
    }
    bank.database_identity = opened.identity;
    return opened;
}

ReadOutcome read_questions(QuestionBank& bank, DatabaseReader& reader,
                           const std::function<void(std::int16_t)>& stored) {
    ReadOutcome outcome;
    char* position = bank.text_store.get();
    DatabaseLine line{};
    while (reader.next(line) && line.counted_length() >= END_LINE_LENGTH) {
        ++outcome.line_number;
        outcome.fault = refusal_before_fields(line, bank);
        if (outcome.fault != LineFault::none) return outcome;
        if (is_comment(line)) continue;
        QuestionRecord& record = bank.table[static_cast<std::size_t>(bank.question_total)];
        const std::size_t written =
            parse_question_line(bank, record, line.text, position, outcome.fault);
        if (written == 0) return outcome;
        stored(record.number);
        position += written;
        ++bank.question_total;
    }
    outcome.stopped = reader.stopped();
    return outcome;
}

std::size_t parse_question_line(QuestionBank& bank, QuestionRecord& record, char* line,
                                char* position, LineFault& fault) {
    QuestionFields fields{};
    fault = split_question_line(line, bank.last_question_number, fields);
    if (fault != LineFault::none) return 0;
    record.number = fields.number;
    record.answer = fields.answer;
    record.question = position;
    std::uint16_t* const offsets[TEXT_COUNT] = {
        &record.offset_a,       &record.offset_b,           &record.offset_c,
        &record.offset_comment, &record.offset_first_wrong, &record.offset_second_wrong,
        &record.offset_end};
    std::size_t written = 0;
    for (int text = 0; text < TEXT_COUNT; ++text) {
        far_copy(fields.texts[text], position + written, fields.lengths[text] + 1);
        written += fields.lengths[text] + 1;
        *offsets[text] = static_cast<std::uint16_t>(written);
    }
    bank.last_question_number = fields.number;
    return written;
}
