#include "app/size_notice.h"

#include <gtest/gtest.h>

#include "app/program_end.h"
#include "support/test_program.h"
#include "ui/window.h"

namespace {

// A page at 40x12, too small for it, with the notice in front and a key prompt waiting.
struct SmallTerminal {
    explicit SmallTerminal(const std::string& keys, bool unsaved) : t(keys, 12, 40) {
        watch_terminal_size(t.p());
        t.p().test.answers_unsaved = unsaved;
        t.term().set_key_hook([this] {
            screens.push_back(t.screen());
            if (screens.size() == grow_at_read) resize_test_terminal(25, 80);
        });
        win_clear(t.con());
        win_printf_at(t.con(), 2, 10, "the page");
    }
    bool showed(std::size_t read, const std::string& text) const {
        for (const std::string& row : screens.at(read))
            if (row.find(text) != std::string::npos) return true;
        return false;
    }

    TestProgram t;
    std::vector<std::vector<std::string>> screens;  // as each key read began
    std::size_t grow_at_read = 0;
};

int exit_status(SmallTerminal& s) {
    try {
        press_any_key(s.t.con());
    } catch (const ProgramExit& end) {
        return end.status;
    }
    return -1;
}

}  // namespace

TEST(SizeNotice, QAsksTheQuitQuestionWhenAnswersWouldBeLost) {
    SmallTerminal s("qnk", true);
    s.grow_at_read = 3;
    EXPECT_EQ(press_any_key(s.t.con()), 'k');
    EXPECT_TRUE(s.showed(0, "Enlarge it, or press Q to quit.")) << "the notice, not the page";
    EXPECT_FALSE(s.showed(0, "the page"));
    EXPECT_TRUE(s.showed(1, "Your answers have not bee")) << "Q asks first";
    EXPECT_TRUE(s.showed(2, "Enlarge it, or press Q to quit.")) << "N: the notice again";
    EXPECT_FALSE(s.showed(2, "Your answers"));
    // Grown, the page comes back as it was drawn, at the new size, without the question.
    EXPECT_EQ(s.t.text(2, 10, 8), "the page");
    EXPECT_EQ(s.t.text(23, 20, 28), "Press any key to continue...");
    EXPECT_EQ(s.t.text(22, 1, 78), std::string(78, ' '));
    EXPECT_EQ(s.t.ch(24, 79), U'╝');
}

TEST(SizeNotice, QuitsAtOnceWhenNothingWouldBeLostAndAfterYesOtherwise) {
    struct Case {
        std::string keys;
        bool unsaved;
        std::size_t reads;
    };
    const Case cases[] = {
        {"q", false, 1},
        {"\033", false, 1},
        {"Qy", true, 2},
        {key_text::lone_esc + "y", true, 2},
        {"x" + key_text::up + key_text::home + "Qy", true, 4},  // other keys do nothing
    };
    for (const Case& c : cases) {
        SmallTerminal s(c.keys, c.unsaved);
        EXPECT_EQ(exit_status(s), 0) << c.keys;
        EXPECT_EQ(s.screens.size(), c.reads) << c.keys;
    }
}
