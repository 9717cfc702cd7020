// The readiness estimate against the model worked by hand: factorials, the hypergeometric draw
// of two blocks and the beta-binomial of each, summed term by term.
#include "report/readiness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

long double factorial(int n) {
    long double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

long double choose(int n, int k) {
    return factorial(n) / (factorial(k) * factorial(n - k));
}

// B(x, y) for whole x and y.
long double beta(int x, int y) {
    return factorial(x - 1) * factorial(y - 1) / factorial(x + y - 1);
}

// k right of n drawn from a block of `right` and `wrong` latest answers.
long double beta_binomial(int k, int n, const SubjectEvidence& e) {
    const int a = 1 + e.right;
    const int b = 1 + e.wrong;
    return choose(n, k) * beta(k + a, n - k + b) / beta(a, b);
}

struct Worked {
    double mean_percent;
    int low_percent;
    int high_percent;
    double pass_chance;
};

Worked by_hand(const SubjectEvidence& a, const SubjectEvidence& b, int length) {
    std::vector<long double> p(static_cast<std::size_t>(length) + 1, 0);
    for (int m = std::max(0, length - b.size); m <= std::min(a.size, length); ++m) {
        const long double draw =
            choose(a.size, m) * choose(b.size, length - m) / choose(a.size + b.size, length);
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= length - m; ++i)
                p[static_cast<std::size_t>(i + j)] +=
                    draw * beta_binomial(j, m, a) * beta_binomial(i, length - m, b);
    }
    Worked w{0, -1, -1, 0};
    long double sum = 0;
    for (int k = 0; k <= length; ++k) {
        sum += p[static_cast<std::size_t>(k)];
        if (w.low_percent < 0 && sum >= 0.1L) w.low_percent = k * 100 / length;
        if (w.high_percent < 0 && sum >= 0.9L) w.high_percent = k * 100 / length;
        if (k * 100 / length >= 70) w.pass_chance += static_cast<double>(p[std::size_t(k)]);
    }
    // The mean needs no sum: each block's share of the test times its posterior mean.
    const double share = static_cast<double>(a.size) / (a.size + b.size);
    w.mean_percent = 100 * (share * (1.0 + a.right) / (2.0 + a.seen()) +
                            (1 - share) * (1.0 + b.right) / (2.0 + b.seen()));
    return w;
}

struct Case {
    const char* name;
    SubjectEvidence a;
    SubjectEvidence b;
    int expected_length;
};

}  // namespace

TEST(Readiness, MatchesTheModelWorkedByHand) {
    const Case cases[] = {
        {"all right", {3000, 60, 60, 0}, {3100, 40, 40, 0}, 60},
        {"all wrong", {3000, 60, 0, 60}, {3100, 40, 0, 40}, 60},
        {"one subject weak", {3000, 60, 55, 5}, {3100, 40, 10, 25}, 60},
        {"very few answers", {3000, 60, 2, 0}, {3100, 40, 0, 1}, 60},
        {"the test takes the whole set", {3000, 30, 20, 5}, {3100, 30, 5, 20}, 60},
        {"a set smaller than the test", {3000, 20, 15, 5}, {3100, 10, 3, 1}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadinessEstimate r = estimate_readiness({c.a, c.b}, 60);
        const Worked w = by_hand(c.a, c.b, c.expected_length);
        ASSERT_EQ(r.test_length, c.expected_length);
        double total = 0;
        for (const double p : r.score)
            total += p;
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_NEAR(r.expected_percent, w.mean_percent, 1e-9);
        EXPECT_EQ(r.low_percent, w.low_percent);
        EXPECT_EQ(r.high_percent, w.high_percent);
        EXPECT_NEAR(r.pass_chance, w.pass_chance, 1e-12);
        EXPECT_EQ(r.answers, c.a.seen() + c.b.seen());
    }
}

TEST(Readiness, NothingAnsweredInOneBlockIsAnEvenChanceOfEveryScore) {
    // Beta(1, 1) on all 60 questions of the test: every score from 0 to 60 has chance 1/61.
    const ReadinessEstimate r = estimate_readiness({{3000, 75, 0, 0}}, 60);
    for (const double p : r.score)
        EXPECT_NEAR(p, 1.0 / 61, 1e-12);
    EXPECT_NEAR(r.expected_percent, 50, 1e-9);
    EXPECT_EQ(r.low_percent, 10);                  // 7 of 61 reach 6 right or fewer
    EXPECT_EQ(r.high_percent, 90);                 // 55 of 61 reach 54
    EXPECT_NEAR(r.pass_chance, 19.0 / 61, 1e-12);  // 42 to 60 right
}

TEST(Readiness, ABlockSeenLittleIsUncertainAndOneSeenOftenIsNot) {
    const ReadinessEstimate r = estimate_readiness({{3000, 90, 2, 1}, {3100, 90, 60, 30}}, 60);
    const SubjectEstimate& little = r.subjects[0];
    const SubjectEstimate& often = r.subjects[1];
    EXPECT_NEAR(little.rate, 3.0 / 5, 1e-12);
    EXPECT_NEAR(often.rate, 61.0 / 92, 1e-12);
    EXPECT_GT(little.rate_high - little.rate_low, 3 * (often.rate_high - often.rate_low));
    EXPECT_LT(little.rate_low, little.rate);
    EXPECT_GT(little.rate_high, little.rate);
    // Half the test's questions come from each, 30 x (1 - rate) of them expected wrong.
    EXPECT_NEAR(little.lost, 30 * (2.0 / 5), 1e-12);
}

TEST(Readiness, BetaQuantilesOfSmallWholeParameters) {
    struct Quantile {
        int a, b;
        double chance, x;
    };
    const Quantile cases[] = {
        {1, 1, 0.1, 0.1},                      // uniform
        {2, 1, 0.1, std::sqrt(0.1)},           // cdf x^2
        {1, 2, 0.9, 1 - std::sqrt(0.1)},       // cdf 1 - (1 - x)^2
        {3, 3, 0.5, 0.5},                      // symmetric
        {1, 4, 0.5, 1 - std::pow(0.5, 0.25)},  // cdf 1 - (1 - x)^4
    };
    for (const Quantile& q : cases)
        EXPECT_NEAR(beta_quantile(q.a, q.b, q.chance), q.x, 1e-9) << q.a << "," << q.b;
}

TEST(Readiness, OnlyTheLatestAnswerToAQuestionCounts) {
    const std::vector<int> set = {3000, 3001, 3002, 3100, 3101};
    const std::vector<TestOutcomes> tests = {
        {{3000, Outcome::wrong},
         {3001, Outcome::right},
         {3100, Outcome::wrong},
         {3999, Outcome::right}},
        {{3000, Outcome::right}, {3001, Outcome::unanswered}, {3100, Outcome::wrong}},
    };
    const std::vector<SubjectEvidence> blocks = gather_evidence(set, tests);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].block, 3000);
    EXPECT_EQ(blocks[0].size, 3);
    EXPECT_EQ(blocks[0].right, 2) << "a later right answer replaces a wrong one, and a question "
                                     "left unanswered later keeps its answer";
    EXPECT_EQ(blocks[0].wrong, 0);
    EXPECT_EQ(blocks[1].block, 3100);
    EXPECT_EQ(blocks[1].size, 2);
    EXPECT_EQ(blocks[1].right, 0);
    EXPECT_EQ(blocks[1].wrong, 1) << "the same question wrong twice is one answer";
}

TEST(Readiness, StudyFirstTheThreeBlocksThatLoseMostQuestions) {
    // A weak small block can lose less than a middling large one.
    const ReadinessEstimate r = estimate_readiness({{3000, 90, 80, 8},
                                                    {3100, 10, 0, 8},
                                                    {3200, 90, 40, 40},
                                                    {3300, 90, 60, 28},
                                                    {3400, 90, 20, 20}},
                                                   60);
    const std::vector<const SubjectEstimate*> first = study_first(r);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->evidence.block, 3200);
    EXPECT_EQ(first[1]->evidence.block, 3400);
    EXPECT_EQ(first[2]->evidence.block, 3300);
}
