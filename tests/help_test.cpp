#include "ui/help.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

TEST(Help, PageOneAlignsTheKeyColumn) {
    TestProgram t("\033");
    show_help(t.con());
    const std::vector<std::string> expected = {
        "║         Help screen #1 - active KEYS",
        "║",
        "║         A or 1      selects answer A.",
        "║         B or 2      selects answer B.",
        "║         C or 3      selects answer C.",
        "║         G           'goes' to the first unanswered question.",
        "║         M           'goes' to the next 'missed' question (note,",
        "║                     the test must have been scored, or immediate",
        "║                     feedback mode must be on.",
        "║         H           displays these help screens.",
        "║         ESC         exits back to the options menu, and",
        "║                     is perfectly safe to do during a test.",
        "║         CR, '+', TAB, DOWN ARROW   select the next question.",
        "║         '-', SHIFT TAB, UP ARROW   select the prior question.",
        "║",
        "║",
    };
    const auto screen = t.screen();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string row = screen[2 + i];
        row = row.substr(0, row.size() - 3);  // the frame's right edge
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        EXPECT_EQ(row, expected[i]) << "row " << 2 + i;
    }
    EXPECT_EQ(t.text(23, 20, 28), "Press any key to continue...");
    EXPECT_EQ(t.text(12, 22, 6), "exits ");
    EXPECT_EQ(t.text(14, 37, 6), "select");
}

TEST(Help, PageTwoWrapsLeftOfColumn70) {
    TestProgram t("x\033");
    show_help(t.con());
    EXPECT_EQ(t.text(2, 10, 36), "Help screen #2 - answering questions");
    EXPECT_EQ(t.text(4, 10, 61), "Pressing the 'A' key takes you into the question set.  You   ");
    EXPECT_EQ(t.text(5, 10, 3), "may");
}

TEST(Help, AnyKeyButEscTurnsThePageAndPageFourFitsAboveThePrompt) {
    TestProgram t(key_text::down + key_text::shift_tab + "x" + "\033");
    show_help(t.con());
    EXPECT_EQ(t.text(2, 10, 28), "Help screen #4 - lend a hand");
    const auto screen = t.screen();
    EXPECT_NE(screen[7].find("question database"), std::string::npos) << "the paragraph is shown";
    EXPECT_EQ(t.text(22, 1, 78), std::string(78, ' ')) << "page 4 ends above row 22";
}

TEST(Help, EscOnAPageReturnsAtOnce) {
    TestProgram t(key_text::lone_esc + "z");
    show_help(t.con());
    EXPECT_EQ(t.text(2, 10, 28), "Help screen #1 - active KEYS");
    EXPECT_EQ(t.term().read_key(), 'z') << "no further page waited for a key";
}

TEST(Help, PageThreeSaysWhatRetryDoesAboveThePrompt) {
    TestProgram t("xx");
    EXPECT_THROW(show_help(t.con()), InputClosed);
    EXPECT_EQ(t.text(2, 10, 27), "Help Screen #3 - in general");
    const auto screen = t.screen();
    std::string page;
    for (int r = 2; r < 22; ++r)
        page += screen[r].substr(3, 180) + "\n";
    EXPECT_NE(page.find("'R' at the options menu"), std::string::npos) << page;
    EXPECT_NE(page.find("left unanswered."), std::string::npos) << page;
    EXPECT_EQ(t.text(22, 1, 78), std::string(78, ' ')) << "page 3 ends above row 22";
}
