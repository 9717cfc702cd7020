// The readiness estimate: the posteriors of the subject blocks and the exact distribution of
// the score on a drawn test.
#include "report/readiness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "bank/working_sets.h"
#include "exam/test_state.h"

namespace {

constexpr double LOW_CHANCE = 0.10;
constexpr double HIGH_CHANCE = 0.90;
// Sums of many small terms land a hair off a round chance; a percentile is not moved by that.
constexpr double SLACK = 1e-12;

double log_choose(int n, int k) {
    if (k < 0 || k > n) return -std::numeric_limits<double>::infinity();
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

double log_beta(double a, double b) {
    return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
}

// The chance that `drawn` questions of a block hold `right` right answers when the block's
// rate follows Beta(a, b).
double beta_binomial(int right, int drawn, double a, double b) {
    return std::exp(log_choose(drawn, right) + log_beta(right + a, drawn - right + b) -
                    log_beta(a, b));
}

// The chance that a draw of `wanted` questions from `pool` takes `taken` of a block's `size`.
double hypergeometric(int taken, int size, int pool, int wanted) {
    return std::exp(log_choose(size, taken) + log_choose(pool - size, wanted - taken) -
                    log_choose(pool, wanted));
}

// The chance of k right among m drawn from the block, for every m up to `most`.
std::vector<std::vector<double>> right_given_drawn(const SubjectEvidence& e, int most) {
    const double a = 1.0 + e.right;
    const double b = 1.0 + e.wrong;
    std::vector<std::vector<double>> table(static_cast<std::size_t>(most) + 1);
    for (int m = 0; m <= most; ++m) {
        for (int k = 0; k <= m; ++k)
            table[static_cast<std::size_t>(m)].push_back(beta_binomial(k, m, a, b));
    }
    return table;
}

// chance[n][r]: n questions drawn from the blocks so far, r of them right.
using Grid = std::vector<std::vector<double>>;

// Takes one more block into the grid: the draw gives it m of the questions still wanted, from
// a pool that still holds `pool` questions, this block's among them.
Grid add_block(const Grid& chance, const SubjectEvidence& e, int pool, int length) {
    const auto rights = right_given_drawn(e, std::min(e.size, length));
    Grid next(chance.size(), std::vector<double>(chance.size(), 0.0));
    for (int n = 0; n <= length; ++n) {
        const int wanted = length - n;
        for (int m = std::max(0, wanted - (pool - e.size)); m <= std::min(e.size, wanted); ++m) {
            const double share = hypergeometric(m, e.size, pool, wanted);
            const auto& given = rights[static_cast<std::size_t>(m)];
            const auto& from = chance[static_cast<std::size_t>(n)];
            auto& to = next[static_cast<std::size_t>(n + m)];
            for (int r = 0; r <= n; ++r) {
                const double p = from[static_cast<std::size_t>(r)] * share;
                if (p == 0) continue;
                for (int k = 0; k <= m; ++k)
                    to[static_cast<std::size_t>(r + k)] += p * given[static_cast<std::size_t>(k)];
            }
        }
    }
    return next;
}

std::vector<double> score_distribution(const std::vector<SubjectEvidence>& blocks, int length) {
    int pool = 0;
    for (const SubjectEvidence& e : blocks)
        pool += e.size;
    const auto side = static_cast<std::size_t>(length) + 1;
    Grid chance(side, std::vector<double>(side, 0.0));
    chance[0][0] = 1.0;
    for (const SubjectEvidence& e : blocks) {
        chance = add_block(chance, e, pool, length);
        pool -= e.size;
    }
    return chance[static_cast<std::size_t>(length)];
}

// The smallest k whose cumulative chance reaches `chance`.
int percentile(const std::vector<double>& score, double chance) {
    double sum = 0;
    for (std::size_t k = 0; k < score.size(); ++k) {
        sum += score[k];
        if (sum >= chance - SLACK) return static_cast<int>(k);
    }
    return static_cast<int>(score.size()) - 1;
}

// I_x(a, b) for whole a and b: the chance of at least a successes in a + b - 1 trials of x.
double beta_cdf(int a, int b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const int n = a + b - 1;
    double sum = 0;
    for (int j = a; j <= n; ++j)
        sum += std::exp(log_choose(n, j) + j * std::log(x) + (n - j) * std::log1p(-x));
    return sum;
}

SubjectEstimate subject_estimate(const SubjectEvidence& e, int pool, int length) {
    SubjectEstimate s;
    s.evidence = e;
    const int a = 1 + e.right;
    const int b = 1 + e.wrong;
    s.rate = static_cast<double>(a) / (a + b);
    s.rate_low = beta_quantile(a, b, LOW_CHANCE);
    s.rate_high = beta_quantile(a, b, HIGH_CHANCE);
    s.lost = length * (static_cast<double>(e.size) / pool) * (1 - s.rate);
    return s;
}

}  // namespace

std::vector<SubjectEvidence> gather_evidence(const std::vector<int>& set_numbers,
                                             const std::vector<TestOutcomes>& oldest_first) {
    std::map<int, Outcome> latest;
    for (const TestOutcomes& test : oldest_first) {
        for (const QuestionOutcome& q : test)
            if (q.outcome != Outcome::unanswered) latest[q.number] = q.outcome;
    }
    std::vector<SubjectEvidence> blocks;
    for (const int number : set_numbers) {
        const int block = subject_block(number);
        if (blocks.empty() || blocks.back().block != block) blocks.push_back({block, 0, 0, 0});
        SubjectEvidence& e = blocks.back();
        ++e.size;
        const auto found = latest.find(number);
        if (found == latest.end()) continue;
        ++(found->second == Outcome::right ? e.right : e.wrong);
    }
    return blocks;
}

double beta_quantile(int a, int b, double chance) {
    double low = 0;
    double high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (beta_cdf(a, b, mid) < chance ? low : high) = mid;
    }
    return (low + high) / 2;
}

ReadinessEstimate estimate_readiness(const std::vector<SubjectEvidence>& blocks, int questions) {
    ReadinessEstimate r;
    int pool = 0;
    for (const SubjectEvidence& e : blocks) {
        pool += e.size;
        r.answers += e.seen();
    }
    r.test_length = std::min(questions, pool);
    r.score = score_distribution(blocks, r.test_length);
    double mean = 0;
    for (std::size_t k = 0; k < r.score.size(); ++k) {
        mean += static_cast<double>(k) * r.score[k];
        if (test_percent(static_cast<int>(k), r.test_length) >= PASS_MARK)
            r.pass_chance += r.score[k];
    }
    r.expected_percent = mean * 100 / r.test_length;
    r.low_percent = test_percent(percentile(r.score, LOW_CHANCE), r.test_length);
    r.high_percent = test_percent(percentile(r.score, HIGH_CHANCE), r.test_length);
    for (const SubjectEvidence& e : blocks)
        r.subjects.push_back(subject_estimate(e, pool, r.test_length));
    return r;
}

std::vector<const SubjectEstimate*> study_first(const ReadinessEstimate& estimate) {
    std::vector<const SubjectEstimate*> order;
    for (const SubjectEstimate& s : estimate.subjects)
        order.push_back(&s);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* x, const auto* y) { return x->lost > y->lost; });
    if (order.size() > 3) order.resize(3);
    return order;
}
