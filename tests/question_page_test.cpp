#include "exam/question_page.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_program.h"
#include "ui/window.h"

namespace {

// One question on the page, as the test's only entry.
QuestionPage show(TestProgram& t, const std::string& line, std::uint8_t choice,
                  std::uint8_t status) {
    t.load_bank({line});
    t.p().test.entries[0] = {record_reference(0), choice, status};
    t.p().test.entry_count = 1;
    t.p().test.current_question = 0;
    win_clear(t.con());
    return show_question(t.exam());
}

const std::string one_line = "3001|A|Which one?|alpha|bravo|charlie|The comment.|About B.|About C.";

}  // namespace

TEST(QuestionPage, OneLineQuestionLaysOutOnRows2To8) {
    TestProgram t;
    show(t, one_line, 2, 0);
    EXPECT_EQ(t.text(2, 1, 16), "3001. Which one?");
    EXPECT_EQ(t.text(4, 1, 12), "   A. alpha ");
    EXPECT_EQ(t.text(6, 1, 12), ">> B. bravo ");
    EXPECT_EQ(t.text(8, 1, 14), "   C. charlie ");
    EXPECT_EQ(t.text(9, 1, 60), std::string(60, ' ')) << "nothing more while the entry is open";
}

TEST(QuestionPage, LockedEntryShowsRuleVerdictAndComments) {
    TestProgram t;
    show(t, one_line, 2, ENTRY_COMMITTED | ENTRY_LOCKED | ENTRY_MISSED);
    EXPECT_EQ(t.text(9, 4, 53), std::string(53, '-'));
    EXPECT_EQ(t.ch(9, 57), U' ');
    EXPECT_EQ(t.text(10, 4, 24), "The correct answer is: A");
    EXPECT_EQ(t.text(11, 4, 12), "The comment.");
    EXPECT_EQ(t.text(12, 4, 10), std::string(10, ' '));
    EXPECT_EQ(t.text(13, 4, 8), "About B.");
}

TEST(QuestionPage, EmptyCommentBringsTheWrongCommentUpARow) {
    TestProgram t;
    show(t, "3001|A|Which one?|alpha|bravo|charlie||About B.|About C.", 3, ENTRY_LOCKED);
    EXPECT_EQ(t.text(10, 4, 24), "The correct answer is: A");
    EXPECT_EQ(t.text(12, 4, 8), "About C.");
}

TEST(QuestionPage, CorrectAnswerShowsNothingBelowTheVerdict) {
    TestProgram t;
    show(t, one_line, 1, ENTRY_COMMITTED | ENTRY_LOCKED);
    EXPECT_EQ(t.text(10, 4, 17), "You are correct. ");
    EXPECT_EQ(t.text(11, 4, 12), std::string(12, ' '));
    EXPECT_EQ(t.text(13, 4, 12), std::string(12, ' '));
}

TEST(QuestionPage, WrongCommentIsChosenByPosition) {
    struct Case {
        char correct;
        std::uint8_t choice;
        const char* verdict;
        const char* shown;  // at row 13
    };
    const Case cases[] = {
        {'A', 2, "The correct answer is: A", "FIRST"},
        {'A', 3, "The correct answer is: A", "SECOND"},
        {'B', 1, "The correct answer is: B", "FIRST"},
        {'B', 3, "The correct answer is: B", "SECOND"},
        {'C', 1, "The correct answer is: C", "FIRST"},
        {'C', 2, "The correct answer is: C", "SECOND"},
        {'X', 1, "The correct answer is: ANY/NONE", "FIRST"},
        {'X', 2, "The correct answer is: ANY/NONE", "SECOND"},
        {'X', 3, "The correct answer is: ANY/NONE", "SECOND"},
        {'B', 0, "The correct answer is: B", "Remember, it's ALWAYS better to guess at an answer"},
    };
    for (const Case& c : cases) {
        TestProgram t;
        show(t,
             std::string("3001|") + c.correct + "|Which one?|alpha|bravo|charlie|Why.|FIRST|SECOND",
             c.choice, ENTRY_LOCKED);
        EXPECT_EQ(t.text(10, 4, static_cast<int>(std::strlen(c.verdict))), c.verdict)
            << c.correct << int(c.choice);
        EXPECT_EQ(t.text(13, 4, static_cast<int>(std::strlen(c.shown)) + 1),
                  std::string(c.shown) + " ")
            << c.correct << int(c.choice);
    }
    TestProgram none;
    show(none, "3001|X|Which one?|alpha|bravo|charlie|Why.|FIRST|SECOND", 0, ENTRY_LOCKED);
    EXPECT_EQ(none.text(10, 4, 16), "You are correct.");
}

TEST(QuestionPage, EmptyWrongCommentLeavesNothingAfterTheComment) {
    TestProgram t;
    show(t, "3001|C|Which one?|alpha|bravo|charlie|Why.||", 1, ENTRY_LOCKED);
    EXPECT_EQ(t.text(11, 4, 4), "Why.");
    EXPECT_EQ(t.text(13, 1, 60), std::string(60, ' '));
}

TEST(QuestionPage, LongTextsWrapAtColumn55) {
    TestProgram t;
    const std::string question =
        "This question is long enough that it has to wrap onto a second row of the page.";
    show(t, "3001|A|" + question + "|a|b|c|d|e|f", 0, 0);
    EXPECT_EQ(t.text(2, 7, 49), "This question is long enough that it has to      ");
    EXPECT_EQ(t.text(3, 7, 36), "wrap onto a second row of the page. ");
    EXPECT_EQ(t.text(5, 4, 4), "A. a");
}

namespace {

// Words up to `length` characters, as long as a text of the bank may be.
std::string words(char first, std::size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += std::string(1, static_cast<char>(first + i % 8)) + "word ";
    text.resize(length);
    return text;
}

// Every text at its limit: the question 599 characters, the others 199.
const std::string longest = "3001|A|" + words('a', 599) + "|" + words('A', 199) + "|" +
                            words('B', 199) + "|" + words('C', 199) + "|" + words('m', 199) + "|" +
                            words('f', 199) + "|" + words('s', 199);

int row_starting(TestProgram& t, int rows, int column, const std::string& text) {
    for (int r = 2; r < rows; ++r) {
        if (t.text(r, column, static_cast<int>(text.size())) == text) return r;
    }
    return -1;
}

}  // namespace

TEST(QuestionPage, APageOfLongestTextsStaysAboveTheAlertRowAndMarksItsCuts) {
    for (const int rows : {25, 24}) {
        for (const std::uint8_t status : {std::uint8_t{0}, std::uint8_t{ENTRY_LOCKED}}) {
            const std::string what =
                std::to_string(rows) + (status != 0 ? " rows, locked" : " rows");
            TestProgram t("", rows);
            const QuestionPage page = show(t, longest, 2, status);
            for (int r = rows - 3; r < rows - 1; ++r)
                EXPECT_EQ(t.text(r, 1, 78), std::string(78, ' ')) << what << ": row " << r;
            EXPECT_EQ(t.ch(rows - 1, 40), U'═') << what;
            for (int r = 5; r < rows - 1; ++r)
                EXPECT_EQ(t.text(r, 57, 22), std::string(22, ' ')) << what << ": row " << r;
            // Every answer shows, from its first words, and every cut text ends in the mark.
            const int a = row_starting(t, rows, 4, "A. Aword Bword");
            const int b = row_starting(t, rows, 1, ">> B. Bword Cword");
            const int c = row_starting(t, rows, 4, "C. Cword Dword");
            ASSERT_TRUE(a > 2 && b > a && c > b) << what << "\n"
                                                 << testing::PrintToString(t.screen());
            EXPECT_EQ(page.answer_rows,
                      (AnswerRows{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                  static_cast<std::int16_t>(c)}));
            for (const int r : {a - 2, b - 2, c - 2}) {
                const std::string line = t.text(r, 7, 48);
                EXPECT_NE(line.find("..."), std::string::npos) << what << ": row " << r;
            }
            EXPECT_EQ(t.text(2, 1, 12), "3001. aword ") << what;
            if (status == 0) continue;
            const int verdict = row_starting(t, rows, 4, "The correct answer is: A");
            ASSERT_GT(verdict, c) << what;
            EXPECT_EQ(t.text(verdict + 1, 4, 6), "mword ") << what << ": the comment follows";
            EXPECT_GT(row_starting(t, rows, 4, "fword gword"), verdict + 2)
                << what << ": the comment on B after it";
            EXPECT_NE(t.text(rows - 4, 4, 51).find("..."), std::string::npos)
                << what << ": cut, on the last row of the page";
        }
    }
}

TEST(QuestionPage, AnEntryThatNamesNoQuestionEndsTheProgram) {
    TestProgram t;
    t.load_bank({one_line});
    t.p().test.entries[0] = {record_reference(1), 0, 0};  // one past the only record
    t.p().test.entry_count = 1;
    EXPECT_DEATH(show_question(t.exam()), "a test entry names no question");
}

TEST(MarkChoice, MovesTheMarker) {
    TestProgram t;
    const AnswerRows rows = show(t, one_line, 1, 0).answer_rows;
    mark_choice(t.con(), rows, 2);
    EXPECT_EQ(t.text(4, 1, 2), "  ");
    EXPECT_EQ(t.text(6, 1, 2), ">>");
    EXPECT_EQ(t.text(8, 1, 2), "  ");
    mark_choice(t.con(), rows, 0);
    for (int r : {4, 6, 8})
        EXPECT_EQ(t.text(r, 1, 2), "  ");
    mark_choice(t.con(), rows, 'c');  // the key itself: only its value modulo 4 counts
    EXPECT_EQ(t.text(8, 1, 5), ">> C.");
}
