// The rescue of an unsaved test when the program is told to end, and its notice at the next
// start.
#include "app/rescue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/main_menu.h"
#include "session/session_reader.h"
#include "support/test_program.h"

namespace {

// Three questions of a bank of ten, the second answered.
void answered_test(TestProgram& t) {
    t.load_simple_bank(10);
    TestState& test = t.p().test;
    test.entry_count = 3;
    for (int i = 0; i < 3; ++i)
        test.entries[i] = {record_reference(2 * i), 0, 0};
    test.entries[1] = {record_reference(2), 3, ENTRY_COMMITTED | ENTRY_MISSED};
    test.current_question = 1;
    test.done_count = 1;
    test.missed_count = 1;
    test.to_go_count = 2;
    test.answers_unsaved = true;
}

}  // namespace

TEST(Rescue, SavesUnderTheFirstFreeNameAndNeverOverAFile) {
    TestProgram t;
    answered_test(t);
    const std::string folder = t.dir.path().string();
    t.dir.write("skelvane-rescue-1.ses.questions", "a side file left alone");
    t.dir.write("skelvane-rescue-2.ses", "someone else's");
    EXPECT_EQ(rescue_test(t.p().test, t.p().bank, folder), "skelvane-rescue.ses");
    EXPECT_EQ(rescue_test(t.p().test, t.p().bank, folder), "skelvane-rescue-3.ses");
    EXPECT_EQ(t.dir.read("skelvane-rescue-1.ses.questions"), "a side file left alone");
    EXPECT_FALSE(std::filesystem::exists(t.dir.file("skelvane-rescue-1.ses")));
    EXPECT_EQ(t.dir.read("skelvane-rescue-2.ses"), "someone else's");
    EXPECT_TRUE(std::filesystem::exists(t.dir.file("skelvane-rescue-3.ses.questions")))
        << "saved as the save command does, with its side file";
    const SessionRead read =
        read_session_file(t.dir.file("skelvane-rescue-3.ses").c_str(), t.p().bank);
    ASSERT_EQ(read.fault, SessionFault::none);
    EXPECT_EQ(read.session.count, 3);
    EXPECT_EQ(read.session.current, 1);
    EXPECT_EQ(read.session.entries[1].record, record_reference(2));
    EXPECT_EQ(read.session.entries[1].choice, 3);
    EXPECT_EQ(read.session.entries[1].status, ENTRY_COMMITTED | ENTRY_MISSED);
}

TEST(Rescue, NothingIsWrittenWithoutUnsavedAnswersOrWhereNothingCanBe) {
    TestProgram t;
    answered_test(t);
    t.p().test.answers_unsaved = false;
    EXPECT_EQ(rescue_test(t.p().test, t.p().bank, t.dir.path().string()), "");
    for (const auto& file : std::filesystem::directory_iterator(t.dir.path()))
        EXPECT_EQ(file.path().filename(), "question.db");
    t.p().test.answers_unsaved = true;
    EXPECT_EQ(rescue_test(t.p().test, t.p().bank, t.dir.file("no-such-folder")), "");
}

TEST(Rescue, TheNextStartSaysSoOnce) {
    TestProgram t;
    answered_test(t);
    const std::string folder = t.dir.path().string();
    EXPECT_EQ(take_rescue_notice(folder), "");
    rescue_test(t.p().test, t.p().bank, folder);
    rescue_test(t.p().test, t.p().bank, folder);
    EXPECT_EQ(take_rescue_notice(folder),
              "A test was rescued as skelvane-rescue-1.ses; press L to load it.")
        << "the latest rescue";
    EXPECT_EQ(take_rescue_notice(folder), "") << "said once";
    rescue_test(t.p().test, t.p().bank, folder);
    std::filesystem::remove(t.dir.file("skelvane-rescue-2.ses"));
    EXPECT_EQ(take_rescue_notice(folder), "") << "no notice of a file that is gone";
}

TEST(Rescue, ANoteThatIsNoRescueSaysNothing) {
    TestProgram t;
    const std::string folder = t.dir.path().string();
    t.dir.write("question.db", "not a session");
    t.dir.write(".skelvane-rescued", "question.db\n");
    EXPECT_EQ(take_rescue_notice(folder), "") << "only a rescue file's name is named";
    ASSERT_EQ(mkfifo(t.dir.file(".skelvane-rescued").c_str(), 0600), 0);
    EXPECT_EQ(take_rescue_notice(folder), "") << "a FIFO is not waited on";
    EXPECT_FALSE(std::filesystem::exists(t.dir.file(".skelvane-rescued")));
}

TEST(Rescue, TheMenuShowsTheNoticeOnItsAlertRowOnce) {
    const std::string notice = "A test was rescued as skelvane-rescue.ses; press L to load it.";
    TestProgram t(" q");
    t.p().menu_notice = notice;
    int shown = 0;
    t.term().set_key_hook([&] {
        if (t.text(22, 10, static_cast<int>(notice.size())) == notice) ++shown;
        if (shown == 1) {
            EXPECT_EQ(t.text(10, 10, 24), "A - Answer the questions");
        }
    });
    EXPECT_EQ(main_menu(t.p()), 1);
    EXPECT_EQ(shown, 1) << "over the menu, until a key; then the menu alone";
    EXPECT_EQ(t.p().menu_notice, "");
}
