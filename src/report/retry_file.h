#pragma once
// The retry file: a session of the questions a student has not yet got right, which the
// program's L command loads as a test. The only file the score report ever writes.
#include <string>
#include <vector>

#include "bank/question_bank.h"
#include "report/score_report.h"

enum class RetryResult { written, too_few, exists, takes_bank, failed };

struct RetryOutcome {
    RetryResult result = RetryResult::written;
    int questions = 0;  // in the test, or found when too few
    int error = 0;      // the errno of a failed write
};

// Writes a session (and its side file) of the questions whose latest answer over `tests`, in
// the order saved, was wrong or missing: at most 200, the most missed first, in number order,
// with no choices. Never writes over a file, and writes nothing for fewer than two questions.
RetryOutcome write_retry_file(const char* name, const std::vector<SessionReport>& tests,
                              const QuestionBank& bank);
