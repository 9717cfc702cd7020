#include "session/session_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "bank/bank_fingerprint.h"
#include "common/file_handle.h"
#include "common/file_io.h"
#include "common/fnv1a.h"
#include "session/question_list.h"

namespace {

// Far more than the side file of the largest test needs.
constexpr std::size_t MOST_LIST_BYTES = 4096;

SessionRead failed(SessionFault fault) {
    SessionRead read;
    read.fault = fault;
    return read;
}

// The side file of the session at `name`, when there is one and it was written with exactly
// the session's `bytes`; a stale or foreign one is as good as none.
std::optional<QuestionList> own_question_list(const char* name, const std::uint8_t* bytes,
                                              std::size_t size, std::int16_t count) {
    const std::optional<std::string> text =
        read_small_file(question_list_name(name).c_str(), MOST_LIST_BYTES);
    if (!text) return std::nullopt;
    std::optional<QuestionList> list = parse_question_list(*text);
    if (!list || list->session != fnv1a(bytes, size) ||
        list->numbers.size() != static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    return list;
}

// Points the entries at the questions of the list's numbers; the number not found, else 0.
int find_by_number(const QuestionList& list, const QuestionBank& bank, Session& session) {
    int missing = 0;
    for (std::int16_t i = 0; i < session.count; ++i) {
        const std::optional<int> index =
            find_question(bank, list.numbers[static_cast<std::size_t>(i)]);
        if (index) {
            session.entries[i].record = record_reference(*index);
        } else {
            ++missing;
        }
    }
    return missing;
}

}  // namespace

SessionRead read_session_file(const char* name, const QuestionBank& bank) {
    // Opened first, without waiting should it be a FIFO, then looked at: the file measured is
    // the file read, whatever takes its name in between.
    const UniqueFd fd(open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd && (errno == ENOENT || errno == ENOTDIR)) return failed(SessionFault::not_found);
    struct stat info {};
    if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return failed(SessionFault::cannot_open);
    std::uint8_t bytes[SESSION_HEADER_SIZE + SESSION_ENTRY_SIZE * MAX_TEST_QUESTIONS];
    if (!read_exactly(fd.get(), bytes, 2)) return failed(SessionFault::read_failed);
    const std::int16_t count = read_int16(bytes);
    const auto size = static_cast<std::size_t>(info.st_size);
    if (!session_size_fits(count, size)) return failed(SessionFault::not_a_session);
    if (!read_exactly(fd.get(), bytes + 2, size - 2)) return failed(SessionFault::read_failed);
    SessionRead read;
    read.session.current = read_int16(bytes + 2);
    decode_entries(bytes + SESSION_HEADER_SIZE, count, read.session);
    const std::optional<QuestionList> list = own_question_list(name, bytes, size, count);
    if (list && list->bank != bank_fingerprint(bank)) {
        read.missing = find_by_number(*list, bank, read.session);
        if (read.missing > 0) {
            SessionRead gone = failed(SessionFault::questions_gone);
            gone.missing = read.missing;
            return gone;
        }
        read.found_by_number = true;
    }
    if (!session_is_valid(read.session, bank.question_total))
        return failed(SessionFault::not_a_session);
    read.saved = info.st_mtime;
    return read;
}
