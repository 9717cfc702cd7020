// Start-up's fatal messages on terminals smaller than the screens need: readable, and never
// drawn over the frame.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_program.h"

namespace {

bool has_row(const PtyProgram& program, const std::string& row) {
    for (const std::string& shown : program.screen()) {
        if (shown == row) return true;
    }
    return false;
}

std::string repeated(const std::string& glyph, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += glyph;
    return text;
}

}  // namespace

// The screen has no row 22 to show the message on; once the screen has ended, standard error
// shows it.
TEST(StartUpE2E, AFatalMessageOffTheScreenIsWrittenOnceTheScreenHasEnded) {
    RunDir dir;
    PtyProgram program(dir.path(), {.rows = 20, .cols = 79});
    EXPECT_EQ(program.wait_exit(), 1);
    EXPECT_TRUE(has_row(program, "Couldn't find the question database file"))
        << program.screen_dump();
}

// Row 22 is the frame's bottom edge here: the message is not written over it, and the refused
// line's reason, which the screen does show, comes with it on standard error.
TEST(StartUpE2E, AFatalMessageNeverOverwritesTheBottomFrame) {
    RunDir dir;
    dir.write("question.db", "3001|B|too few fields\n");
    PtyProgram program(dir.path(), {.rows = 23, .cols = 79});
    EXPECT_EQ(program.wait_exit(), 1);
    // The last screen as the program left it, printed again on the normal screen.
    EXPECT_TRUE(has_row(program, "╚" + repeated("═", 77) + "╝")) << program.screen_dump();
    for (const char* line : {"Not enough fields in line",
                             "Error parsing question database on line 1", "Please fix and rerun"})
        EXPECT_TRUE(has_row(program, line)) << line << "\n" << program.screen_dump();
}
