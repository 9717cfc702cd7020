#pragma once
// How ready the answers saved so far make a student for a drawn test. Each subject block's
// chance of a right answer is a Beta(1 + right, 1 + wrong) posterior from a uniform prior, where
// only the latest answer to each question counts; the score on a test drawn as the program
// draws (questions taken at random without repetition from the working set) then follows
// exactly, block by block: how many questions a block gives the test is hypergeometric, and how
// many of them are right beta-binomial.
#include <cstdint>
#include <vector>

enum class Outcome : std::uint8_t { unanswered, right, wrong };

struct QuestionOutcome {
    int number;
    Outcome outcome;
};

// One saved test's questions as answered.
using TestOutcomes = std::vector<QuestionOutcome>;

struct SubjectEvidence {
    int block = 0;  // the hundreds of its question numbers: 3400 for 3400 to 3499
    int size = 0;   // the block's questions in the working set
    int right = 0;  // of them, those whose latest answer was right
    int wrong = 0;  // and wrong
    int seen() const { return right + wrong; }
};

// The blocks of the working set, whose question numbers come ascending, with the latest answer
// to each of its questions over the tests, given oldest first. Questions outside the set and
// unanswered ones tell nothing.
std::vector<SubjectEvidence> gather_evidence(const std::vector<int>& set_numbers,
                                             const std::vector<TestOutcomes>& oldest_first);

struct SubjectEstimate {
    SubjectEvidence evidence;
    double rate = 0;       // the posterior mean chance of a right answer
    double rate_low = 0;   // its 10th percentile
    double rate_high = 0;  // its 90th percentile
    double lost = 0;       // the questions of the test expected wrong in this block
};

struct ReadinessEstimate {
    int test_length = 0;        // questions on the drawn test
    std::vector<double> score;  // the chance of k right answers, k from 0 to test_length
    double expected_percent = 0;
    // The 80 % interval, from the 10th to the 90th percentile of the score, as the program
    // shows a test's percentage (truncated).
    int low_percent = 0;
    int high_percent = 0;
    double pass_chance = 0;                 // of the pass mark or more
    int answers = 0;                        // the latest answers the estimate rests on
    std::vector<SubjectEstimate> subjects;  // in block order
};

// The estimate for a test of `questions`, or of the whole set when it holds fewer; the set
// holds at least one question.
ReadinessEstimate estimate_readiness(const std::vector<SubjectEvidence>& blocks, int questions);

// The program's percentage of `right` answers out of `questions`.
inline int test_percent(int right, int questions) {
    return right * 100 / questions;
}

// The value x where a Beta(a, b) distribution of whole a and b reaches `chance`.
double beta_quantile(int a, int b, double chance);

// The blocks where study gains most, those expected to lose most questions of the test: at
// most three, most first.
std::vector<const SubjectEstimate*> study_first(const ReadinessEstimate& estimate);
