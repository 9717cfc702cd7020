#include "report/retry_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "bank/bank_fingerprint.h"
#include "exam/test_state.h"
#include "report/session_history.h"
#include "session/session_format.h"
#include "session/session_save.h"

namespace {

// The numbers of the questions to try again, in number order.
std::vector<std::int16_t> questions_to_retry(const std::vector<SessionReport>& tests) {
    std::vector<QuestionRecordOverTime> records = question_records(tests);
    std::erase_if(records, [](const auto& r) { return !r.latest_not_right; });
    // When there are more than a test holds, the most missed go in.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.missed > b.missed; });
    if (records.size() > static_cast<std::size_t>(MAX_TEST_QUESTIONS))
        records.resize(static_cast<std::size_t>(MAX_TEST_QUESTIONS));
    std::vector<std::int16_t> numbers;
    for (const auto& r : records)
        numbers.push_back(r.number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

RetryOutcome write_retry_file(const char* name, const std::vector<SessionReport>& tests,
                              const QuestionBank& bank) {
    const std::vector<std::int16_t> numbers = questions_to_retry(tests);
    RetryOutcome outcome;
    outcome.questions = static_cast<int>(numbers.size());
    if (numbers.size() < static_cast<std::size_t>(MIN_SESSION_COUNT)) {
        outcome.result = RetryResult::too_few;
        return outcome;
    }
    if (save_would_take_bank(name, bank)) {
        outcome.result = RetryResult::takes_bank;
        return outcome;
    }
    TestState test;
    for (const std::int16_t number : numbers) {
        // The reports were read against this bank, so each number names one of its questions.
        const std::optional<int> index = find_question(bank, number);
        if (!index) {
            outcome.result = RetryResult::failed;
            outcome.error = ENOENT;
            return outcome;
        }
        test.entries[static_cast<std::size_t>(test.entry_count++)] = {record_reference(*index), 0,
                                                                      0};
    }
    const WriteOutcome written = save_session_files(name, test, bank, false);
    if (written.result == WriteResult::exists) outcome.result = RetryResult::exists;
    if (written.result != WriteResult::written && written.result != WriteResult::exists) {
        outcome.result = RetryResult::failed;
        outcome.error = written.error;
    }
    return outcome;
}
