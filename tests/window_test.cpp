#include "ui/window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_program.h"

TEST(WinMove, TakesTheColumnFirstAndRefusesPositionsOutsideTheWindow) {
    TestProgram t;
    EXPECT_TRUE(win_move(t.con(), 5, 10));
    int row = 0;
    int col = 0;
    t.term().cursor(row, col);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 5);
    EXPECT_FALSE(win_move(t.con(), 80, 0));
    EXPECT_FALSE(win_move(t.con(), 0, 25));
    EXPECT_FALSE(win_move(t.con(), -1, 3));
    t.term().cursor(row, col);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 5);
}

TEST(WinClear, DrawsTheDoubleFrameOnAnOtherwiseBlankScreen) {
    TestProgram t;
    win_printf_at(t.con(), 5, 5, "left over");
    win_clear(t.con());
    const std::vector<std::string> expected = {
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║                                                                              ║",
    };
    EXPECT_EQ(t.row(0), expected[0]);
    for (int r = 1; r < 24; ++r)
        EXPECT_EQ(t.row(r), expected[1]) << "row " << r;
    EXPECT_EQ(t.row(24),
              "╚══════════════════════════════════════════════════════════════════════════════╝");
}

TEST(DrawStatusFrame, HangsTheBoxFromTheTopRightCorner) {
    TestProgram t;
    win_clear(t.con());
    draw_status_frame(t.con());
    EXPECT_EQ(t.ch(0, 62), U'╦');
    EXPECT_EQ(t.ch(0, 79), U'╗');
    EXPECT_EQ(t.ch(4, 62), U'╚');
    EXPECT_EQ(t.ch(4, 79), U'╣');
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.ch(r, 62), U'║');
        EXPECT_EQ(t.ch(r, 79), U'║');
    }
    for (int c = 63; c <= 78; ++c) {
        EXPECT_EQ(t.ch(4, c), U'═');
        EXPECT_EQ(t.ch(0, c), U'═');
    }
    EXPECT_EQ(t.ch(2, 70), U' ');
}

TEST(WinAddstr, NewlineClearsToTheRightEdgeAndKeepsTheColumn) {
    TestProgram t;
    win_clear(t.con());
    win_printf_at(t.con(), 18, 30, "something to be cleared");
    win_move(t.con(), 20, 18);
    win_addstr(t.con(), "first\nsecond");
    EXPECT_EQ(t.text(18, 20, 5), "first");
    EXPECT_EQ(t.text(18, 25, 40), std::string(40, ' '));
    EXPECT_EQ(t.ch(18, 79), U' ') << "the frame's edge is cleared too";
    EXPECT_EQ(t.ch(18, 0), U'║');
    EXPECT_EQ(t.text(19, 25, 7), "second ");
    EXPECT_EQ(t.ch(19, 79), U'║');
}

TEST(WinAddstr, MapsCodePage437BytesToTheirGlyphs) {
    TestProgram t;
    win_move(t.con(), 1, 1);
    win_addstr(t.con(), "\x82t\xe9 \xf8\xab");
    EXPECT_EQ(t.ch(1, 1), U'é');
    EXPECT_EQ(t.ch(1, 3), U'Θ');
    EXPECT_EQ(t.ch(1, 5), U'°');
    EXPECT_EQ(t.ch(1, 6), U'½');
}

struct WrapCase {
    std::string text;
    std::int16_t column, row, right;
    std::vector<std::string> lines;  // from `row` on, each from `column`
    int returned;
};

TEST(WrapText, BreaksAtTheLastSpaceWithinTheWidth) {
    const std::string forty(40, 'x');
    const std::string forty_one = std::string(20, 'x') + " " + std::string(20, 'y');
    const WrapCase cases[] = {
        {"", 10, 18, 50, {""}, 19},
        {"Congratulations.  You made it!", 10, 18, 50, {"Congratulations.  You made it!"}, 19},
        {"Back to school with you.  And remember, Nome wasn't built in a day.  Better luck next "
         "time.",
         10,
         18,
         50,
         {"Back to school with you.  And remember,", "Nome wasn't built in a day.  Better",
          "luck next time."},
         21},
        {forty, 10, 5, 50, {forty}, 6},
        {forty_one, 10, 5, 50, {std::string(20, 'x'), std::string(20, 'y')}, 7},
        {"one\\ntwo", 10, 5, 50, {"one", "two"}, 7},
        {"ends with a break\\n", 10, 5, 50, {"ends with a break", ""}, 7},
        {"line\\n  indented", 10, 5, 50, {"line", "  indented"}, 7},
        {" " + std::string(45, 'z'), 10, 5, 50, {"", std::string(40, 'z'), std::string(5, 'z')}, 8},
        // A word longer than the line breaks hard at the width.
        {std::string(45, 'w') + " end", 10, 5, 50, {std::string(40, 'w'), "wwwww end"}, 7},
    };
    for (const WrapCase& c : cases) {
        TestProgram t;
        win_clear(t.con());
        const int returned = wrap_text(t.con(), c.text.c_str(), c.column, c.row, c.right);
        EXPECT_EQ(returned, c.returned) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const int r = c.row + static_cast<int>(i);
            EXPECT_EQ(t.text(r, c.column, c.right - c.column + 1),
                      c.lines[i] + std::string(c.right - c.column + 1 - c.lines[i].size(), ' '))
                << c.text << " line " << i;
        }
    }
}

TEST(WrapText, DrawsNothingOutsideTheWindow) {
    TestProgram t;
    win_clear(t.con());
    const std::string text =
        std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c');
    EXPECT_EQ(wrap_text(t.con(), text.c_str(), 10, 23, 50), 26);
    EXPECT_EQ(t.text(23, 10, 30), std::string(30, 'a'));
    EXPECT_EQ(t.text(24, 10, 30), std::string(30, 'b'));
    EXPECT_EQ(t.ch(24, 79), U'╝') << "the third line has no row and is not drawn";
}

struct LineCase {
    std::string keys;
    std::string line;
    std::string shown;  // the cells after the prompt when the read ends
};

TEST(WinGetstr, EditsTheLineAsTyped) {
    const LineCase cases[] = {
        {"ab\bc\r", "ac", "ac  "},
        {"ab\x7f"
         "c\r",
         "ac", "ac  "},
        {"ab\033", "", "    "},
        {"\b\bx\r", "x", "x   "},
        {"abc\x15"
         "d\r",
         "d", "d   "},
        {"a" + key_text::up + "b\r", "ab", "ab  "},
        {"60\n", "60", "60  "},
        {"\r", "", "    "},
    };
    for (const LineCase& c : cases) {
        TestProgram t(c.keys);
        win_move(t.con(), 21, 12);
        char buffer[40];
        std::memset(buffer, 'Z', sizeof buffer);
        win_getstr(t.con(), buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), c.line);
        EXPECT_EQ(t.text(12, 21, 4), c.shown);
    }
}

TEST(WinGetstr, NeverTakesMoreThanTheBufferHolds) {
    TestProgram t(std::string(60, '7') + "\r");
    win_move(t.con(), 45, 22);
    char buffer[41];
    buffer[40] = '#';
    win_getstr(t.con(), buffer, 40);
    EXPECT_EQ(std::string(buffer), std::string(39, '7'));
    EXPECT_EQ(buffer[40], '#');
}

TEST(PressAnyKey, BlanksThePromptRowAndReturnsTheKey) {
    TestProgram t("\033");
    win_clear(t.con());
    win_printf_at(t.con(), 23, 1, "%s", std::string(78, 'x').c_str());
    EXPECT_EQ(press_any_key(t.con()), 27);
    EXPECT_EQ(t.row(23), "║x" + std::string(18, ' ') + "Press any key to continue..." +
                             std::string(24, ' ') + "xxxxxxx║");
}

TEST(PressAnyKey, FollowsTheBottomOfTheScreen) {
    TestProgram t("k", 24, 80);
    EXPECT_EQ(press_any_key(t.con()), 'k');
    EXPECT_EQ(t.text(22, 20, 28), "Press any key to continue...");
}

TEST(AlertMessage, FallingToneWithSoundAndOneSecondWithout) {
    {
        TestProgram t;
        alert_message(t.con(), "Changes no longer allowed");
        EXPECT_EQ(t.text(22, 10, 25), "Changes no longer allowed");
        const auto& e = t.speaker().events;
        ASSERT_EQ(e.size(), 120u);
        for (int step = 0; step < 30; ++step) {
            EXPECT_EQ(e[step * 4], "tone " + std::to_string(400 - 10 * step));
            EXPECT_EQ(e[step * 4 + 1], "wait 20");
            EXPECT_EQ(e[step * 4 + 2], "silence");
            EXPECT_EQ(e[step * 4 + 3], "wait 10");
        }
        EXPECT_EQ(t.speaker().waited_ms, 900);
        EXPECT_EQ(t.speaker().cues.size(), 1u) << "the alert goes to the speaker whole";
    }
    {
        TestProgram t;
        t.p().console.sound_effects = 0;
        alert_message(t.con(), "quiet");
        EXPECT_EQ(t.speaker().events, std::vector<std::string>{"wait 1000"});
        EXPECT_EQ(t.text(22, 10, 5), "quiet");
    }
}

TEST(AlertMessage, ShowsOnlyTheCurrentMessageInsideTheFrame) {
    TestProgram t;
    win_clear(t.con());
    t.p().console.sound_effects = false;
    alert_message(t.con(), "A file of that name already exists.  Do you wish to overwrite it?");
    alert_message(t.con(), "Error opening output file");
    EXPECT_EQ(t.row(22), "║         Error opening output file" + std::string(44, ' ') + "║");
}

TEST(AskYesNo, TakesYOrNAndIgnoresTheRest) {
    struct Case {
        std::string keys;
        bool esc_means_no;
        bool answer;
        std::string left;  // the first key not taken
    };
    const Case cases[] = {
        {"xy1", false, true, "1"},
        {"\tN1", false, false, "1"},
        {key_text::down + key_text::lone_esc + "y1", false, true, "1"},
        {key_text::lone_esc + "1", true, false, "1"},
    };
    for (const Case& c : cases) {
        TestProgram t(c.keys);
        t.p().console.sound_effects = false;
        EXPECT_EQ(ask_yes_no(t.con(), "Well?", c.esc_means_no), c.answer);
        EXPECT_EQ(t.term().read_key(), c.left[0]);
    }
}

TEST(WinClear, OutsideAUtf8LocaleTheFrameUsesTheTerminalsLineDrawing) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::fopen("/dev/null", "w");
    setenv("LC_ALL", "C", 1);
    {
        Terminal terminal(Terminal::TestIo{in, out, 25, 80});
        ASSERT_EQ(terminal.open(), Terminal::OpenResult::ok);
        RecordingSpeaker speaker;
        Console con(terminal, speaker);
        win_clear(con);
        win_printf_at(con, 2, 10, "caf\x82");
        EXPECT_EQ(terminal.row_text(0), "+" + std::string(78, '-') + "+");
        EXPECT_EQ(terminal.row_text(1), "|" + std::string(78, ' ') + "|");
        EXPECT_EQ(terminal.row_text(2).substr(10, 4), "caf?") << "what the locale cannot show";
        terminal.close();
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    std::fclose(in);
    std::fclose(out);
}

TEST(WinGetstr, BytesAbove127AddNothingAndNeverArriveAsAscii) {
    TestProgram t(
        "a\xaf\xae"
        "b\r");
    win_move(t.con(), 21, 12);
    char buffer[40];
    win_getstr(t.con(), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "ab");
}
