#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/loading_screen.h"
#include "common/file_io.h"
#include "exam/draw.h"
#include "exam/scoring.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "session/session_reader.h"
#include "session/session_save.h"
#include "support/swapped_name.h"
#include "support/test_program.h"

namespace {

// A test of `count` questions drawn from a bank of 300, some answered.
void start_test(TestProgram& t, int count) {
    std::srand(5);
    t.load_simple_bank(300);
    t.p().settings.question_count = static_cast<std::int16_t>(count);
    ASSERT_TRUE(draw_question_set(t.exam()));
}

void answer_some(TestState& test) {
    for (int i = 0; i < test.entry_count; i += 3) {
        test.entries[i].choice = static_cast<std::uint8_t>(1 + i % 3);
        test.entries[i].status = ENTRY_COMMITTED | (i % 2 ? ENTRY_MISSED : 0);
        ++test.done_count;
        --test.to_go_count;
        if (i % 2) ++test.missed_count;
    }
    test.entries[1].choice = 2;  // pending, never committed
    test.current_question = 7;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bytes_of(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

std::string session_bytes(int count, int current, const std::vector<TestEntry>& entries) {
    std::string s;
    s += static_cast<char>(count & 0xFF);
    s += static_cast<char>((count >> 8) & 0xFF);
    s += static_cast<char>(current & 0xFF);
    s += static_cast<char>((current >> 8) & 0xFF);
    for (const TestEntry& e : entries) {
        s += static_cast<char>(e.record & 0xFF);
        s += static_cast<char>(e.record >> 8);
        s += static_cast<char>(e.choice);
        s += static_cast<char>(e.status);
    }
    return s;
}

void expect_same_test(const TestState& a, const TestState& b) {
    ASSERT_EQ(a.entry_count, b.entry_count);
    EXPECT_EQ(a.current_question, b.current_question);
    EXPECT_EQ(a.done_count, b.done_count);
    EXPECT_EQ(a.missed_count, b.missed_count);
    EXPECT_EQ(a.to_go_count, b.to_go_count);
    for (int i = 0; i < a.entry_count; ++i) {
        EXPECT_EQ(a.entries[i].record, b.entries[i].record) << i;
        EXPECT_EQ(a.entries[i].choice, b.entries[i].choice) << i;
        EXPECT_EQ(a.entries[i].status, b.entries[i].status) << i;
    }
}

}  // namespace

TEST(SessionFile, SizesFollowTheCount) {
    for (const auto& [count, size] : {std::pair{60, 244u}, {2, 12u}, {200, 804u}}) {
        TestProgram t;
        start_test(t, count);
        const std::string name = t.dir.file("s.ses");
        ASSERT_EQ(write_file_atomically(name.c_str(), encode_session(t.p().test)),
                  WriteResult::written);
        EXPECT_EQ(std::filesystem::file_size(name), size);
    }
}

TEST(SessionFile, SaveThenLoadRestoresTheTestExactly) {
    TestProgram saver;
    start_test(saver, 60);
    answer_some(saver.p().test);
    const std::string name = saver.dir.file("round.ses");
    TestProgram typing(name + "\r");
    typing.load_simple_bank(300);
    typing.p().test = saver.p().test;
    save_session(typing.exam());
    const std::string saved = read_file(name);
    EXPECT_EQ(saved, bytes_of(encode_session(saver.p().test)));
    EXPECT_EQ(saved.substr(0, 4), std::string("\x3c\x00\x07\x00", 4));

    TestProgram loader(name + "\r");
    loader.load_simple_bank(300);
    loader.p().settings.question_count = 20;
    ASSERT_TRUE(load_session(loader.exam()));
    expect_same_test(loader.p().test, saver.p().test);
    EXPECT_EQ(loader.p().settings.question_count, 60);
    // Saving it again gives the same bytes.
    EXPECT_EQ(bytes_of(encode_session(loader.p().test)), saved);
}

TEST(SessionFile, AScoredTestComesBackLockedAndScoresTheSame) {
    TestProgram t(" ");
    start_test(t, 60);
    answer_some(t.p().test);
    score_test(t.exam());
    const TestState scored = t.p().test;
    const std::string name = t.dir.file("scored.ses");
    ASSERT_EQ(write_file_atomically(name.c_str(), encode_session(scored)), WriteResult::written);

    TestProgram again(name + "\r ");
    again.load_simple_bank(300);
    ASSERT_TRUE(load_session(again.exam()));
    const TestState& loaded = again.p().test;
    expect_same_test(loaded, scored);
    for (int i = 0; i < 60; ++i)
        EXPECT_NE(loaded.entries[i].status & ENTRY_LOCKED, 0);
    score_test(again.exam());
    EXPECT_EQ(again.p().test.missed_count, scored.missed_count);
    EXPECT_EQ(again.p().test.done_count, scored.done_count);
    EXPECT_EQ(again.p().test.percent_passed, scored.percent_passed);
}

TEST(SessionFile, RebuildsTheCountersFromTheFlags) {
    TestProgram t;
    t.load_simple_bank(100);
    std::vector<TestEntry> entries;
    for (int i = 0; i < 60; ++i) {
        std::uint8_t status = i < 40 ? ENTRY_COMMITTED : 0;
        if (i < 5) status |= ENTRY_MISSED;
        entries.push_back({record_reference(i), 1, status});
    }
    t.dir.write("flags.ses", session_bytes(60, 3, entries));
    TestProgram loader(t.dir.file("flags.ses") + "\r");
    loader.load_simple_bank(100);
    ASSERT_TRUE(load_session(loader.exam()));
    EXPECT_EQ(loader.p().test.done_count, 40);
    EXPECT_EQ(loader.p().test.missed_count, 5);
    EXPECT_EQ(loader.p().test.to_go_count, 20);
    EXPECT_EQ(loader.p().test.current_question, 3);
}

TEST(SessionFile, RefusesWhatIsNotASessionAndChangesNothing) {
    const std::string not_session = "Error, specified input file is probably not a saved session";
    const std::string unreadable = "Error reading session save file";
    std::vector<TestEntry> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.push_back({record_reference(i), 0, 0});
    std::vector<TestEntry> past_the_bank = sixty;
    past_the_bank[10].record = record_reference(300);  // the bank holds 300
    std::vector<TestEntry> between_records = sixty;
    between_records[10].record = static_cast<std::uint16_t>(record_reference(3) + 1);
    std::vector<TestEntry> below_the_base = sixty;
    below_the_base[0].record = 0;
    std::vector<TestEntry> strange_choice = sixty;
    strange_choice[4].choice = 7;
    std::vector<TestEntry> repeated = sixty;
    repeated[11].record = repeated[10].record;
    std::vector<TestEntry> out_of_order = sixty;
    std::swap(out_of_order[20], out_of_order[21]);
    std::vector<TestEntry> two_hundred_one;
    for (int i = 0; i < 201; ++i)
        two_hundred_one.push_back({record_reference(i), 0, 0});
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"0 bytes", "", unreadable},
        {"1 byte", "\x3c", unreadable},
        {"245 bytes with count 60", session_bytes(60, 0, sixty) + "x", not_session},
        {"count 0 in 4 bytes", session_bytes(0, 0, {}), not_session},
        {"count 201 in 808 bytes", session_bytes(201, 0, two_hundred_one), not_session},
        {"current index equal to count", session_bytes(60, 60, sixty), not_session},
        {"negative current index", session_bytes(60, -1, sixty), not_session},
        {"a reference past the loaded questions", session_bytes(60, 0, past_the_bank), not_session},
        {"a reference between two records", session_bytes(60, 0, between_records), not_session},
        {"a reference below the first record", session_bytes(60, 0, below_the_base), not_session},
        {"a choice no answer has", session_bytes(60, 0, strange_choice), not_session},
        {"the same question twice", session_bytes(60, 0, repeated), not_session},
        {"questions out of order", session_bytes(60, 0, out_of_order), not_session},
    };
    for (const Case& c : cases) {
        TestProgram t;
        t.dir.write("bad.ses", c.bytes);
        TestProgram loader(t.dir.file("bad.ses") + "\r");
        start_test(loader, 30);
        const TestState before = loader.p().test;
        EXPECT_THROW(load_session(loader.exam()), InputClosed) << c.what << ": waits for a key";
        EXPECT_EQ(loader.text(22, 10, static_cast<int>(c.message.size()) + 1), c.message + " ")
            << c.what;
        expect_same_test(loader.p().test, before);
        EXPECT_EQ(loader.p().settings.question_count, 30) << c.what;
    }
    TestProgram missing("/no/such/file\r");
    missing.load_simple_bank(100);
    EXPECT_THROW(load_session(missing.exam()), InputClosed);
    EXPECT_EQ(missing.text(22, 10, 30), "Couldn't find the input file. ");
    TestProgram directory(missing.dir.path().string() + "\r");
    directory.load_simple_bank(100);
    EXPECT_THROW(load_session(directory.exam()), InputClosed);
    EXPECT_EQ(directory.text(22, 10, 26), "Error opening input file. ");
}

TEST(SessionFile, ANameSwappedForAFifoNeverHangsTheLoad) {
    TestProgram saver;
    start_test(saver, 10);
    const std::vector<std::uint8_t> saved = encode_session(saver.p().test);
    ScratchDir dir;
    const std::string name = dir.file("s.ses");
    EXPECT_TRUE(survives_fifo_swaps(name, bytes_of(saved), 300, [&] {
        TestProgram loader(name + "\r ");
        start_test(loader, 10);
        load_session(loader.exam());
    }));
}

TEST(SessionFile, CancelledLoadChangesNothing) {
    for (const std::string keys : {"\r", "abc\033"}) {
        TestProgram t(keys);
        start_test(t, 30);
        const TestState before = t.p().test;
        EXPECT_FALSE(load_session(t.exam()));
        expect_same_test(t.p().test, before);
    }
}

TEST(SaveSession, PromptsAndCancels) {
    for (const std::string keys : {"\r", "name\033"}) {
        TestProgram t(keys);
        start_test(t, 10);
        save_session(t.exam());
        EXPECT_EQ(t.text(10, 10, 47), "Enter the name of the file to hold this session");
        EXPECT_EQ(t.text(12, 10, 11), "File name: ");
        EXPECT_TRUE(std::filesystem::is_empty(t.dir.path()) ||
                    std::distance(std::filesystem::directory_iterator(t.dir.path()), {}) == 1)
            << "nothing but the bank";
    }
}

TEST(SaveSession, RefusesWildcardsAndAsksAgain) {
    TestProgram t("a?b\r \r");
    start_test(t, 10);
    save_session(t.exam());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.path()), {}), 1);
    TestProgram shown("x*y\r");
    start_test(shown, 10);
    EXPECT_THROW(save_session(shown.exam()), InputClosed);
    EXPECT_EQ(shown.text(22, 10, 43), "Wildcards are not allowed in the file name.");
}

TEST(SaveSession, AsksBeforeReplacingAFile) {
    TestProgram t;
    start_test(t, 10);
    const std::string name = t.dir.file("old.ses");
    {
        t.dir.write("old.ses", "keep me");
        TestProgram no(name + "\rxqN\r");
        start_test(no, 10);
        save_session(no.exam());
        EXPECT_EQ(t.dir.read("old.ses"), "keep me") << "N keeps it, then an empty name cancels";
    }
    {
        TestProgram yes(name + "\r" + key_text::lone_esc + "Y");
        start_test(yes, 10);
        save_session(yes.exam());
        EXPECT_EQ(t.dir.read("old.ses"), bytes_of(encode_session(yes.p().test)));
        EXPECT_EQ(yes.text(22, 10, 65),
                  "A file of that name already exists.  Do you wish to overwrite it?");
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u) << "the bank, the session and its side file, no temporary file";
}

// The bank is known by what it is, so no name for it, a link or the name it was loaded by, lets a
// session take its place.
TEST(SaveSession, RefusesToWriteOverTheLoadedBank) {
    TestProgram t;
    start_test(t, 10);
    const std::string bank = t.dir.file("question.db");
    const std::string bank_bytes = t.dir.read("question.db");
    ASSERT_EQ(link(bank.c_str(), t.dir.file("hard.db").c_str()), 0);
    std::filesystem::create_symlink(bank, t.dir.file("soft.db"));
    // A test drawn from that very bank, loaded as the program loads it.
    auto drawn_from_bank = [&](TestProgram& saving) {
        saving.p().database_name = bank.c_str();
        read_question_database(saving.p());
        saving.p().settings.question_count = 10;
        ASSERT_TRUE(draw_question_set(saving.exam()));
    };
    const std::string message = "That file is the question database; choose another name.";
    for (const std::string& name : {bank, t.dir.file("hard.db"), t.dir.file("soft.db")}) {
        // The name, then a key for the alert, then an empty name that ends the command.
        TestProgram saving(name + "\r \r");
        drawn_from_bank(saving);
        save_session(saving.exam());
        EXPECT_EQ(t.dir.read("question.db"), bank_bytes) << name;
        TestProgram shown(name + "\r");
        drawn_from_bank(shown);
        EXPECT_THROW(save_session(shown.exam()), InputClosed);
        EXPECT_EQ(shown.text(22, 10, static_cast<int>(message.size()) + 1), message + " ") << name;
    }
}

// The file-system faults need mounts of their own, which the tests can make as root.
class MountedDir : public ::testing::Test {
protected:
    void mount_tmpfs(const char* options) {
        if (geteuid() != 0) GTEST_SKIP() << "needs root for a mount";
        mount_point_ = dir_.file("mnt");
        std::filesystem::create_directory(mount_point_);
        if (mount("tmpfs", mount_point_.c_str(), "tmpfs", 0, options) != 0)
            GTEST_SKIP() << "cannot mount";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(mount_point_.c_str(), MNT_DETACH);
    }
    ScratchDir dir_;
    std::string mount_point_;
    bool mounted_ = false;
};

TEST_F(MountedDir, AFullDiskKeepsTheOldSessionAsItWasAndSaysWhy) {
    mount_tmpfs("size=8k");
    const std::string name = mount_point_ + "/old.ses";
    TestProgram small;
    start_test(small, 2);
    ASSERT_EQ(save_session_files(name.c_str(), small.p().test, small.p().exam.bank),
              WriteResult::written);
    const std::string old_bytes = read_file(name);
    const std::string old_side = read_file(name + ".questions");
    {
        std::FILE* filler = std::fopen((mount_point_ + "/filler").c_str(), "wb");
        const std::string block(1024, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    TestProgram t(name + "\ry ");
    start_test(t, 200);
    save_session(t.exam());
    EXPECT_EQ(t.text(22, 10, 58), "Error writing session save file - No space left on device ");
    EXPECT_EQ(read_file(name), old_bytes);
    EXPECT_EQ(read_file(name + ".questions"), old_side);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mount_point_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u) << "the old session, its side file and the filler, no temporary file";
}

TEST_F(MountedDir, AReadOnlyDirectoryShowsTheOpenErrorAndLeavesNothing) {
    mount_tmpfs("ro,size=8k");
    TestProgram t(mount_point_ + "/new.ses\r \r");
    start_test(t, 10);
    save_session(t.exam());
    EXPECT_TRUE(std::filesystem::is_empty(mount_point_));
    TestProgram shown(mount_point_ + "/new.ses\r");
    start_test(shown, 10);
    EXPECT_THROW(save_session(shown.exam()), InputClosed);
    EXPECT_EQ(shown.text(22, 10, 26), "Error opening output file ");
}

TEST(SaveSession, AKilledSaveLeavesTheOldFileOrTheNewNeverAMix) {
    ScratchDir dir;
    const std::string name = dir.file("s.ses");
    const std::vector<std::uint8_t> first(804, 0x11);
    const std::vector<std::uint8_t> second(804, 0x22);
    ASSERT_EQ(write_file_atomically(name.c_str(), first), WriteResult::written);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 0;; ++i)
                write_file_atomically(name.c_str(), i % 2 ? first : second);
        }
        usleep(static_cast<useconds_t>(200 + round * 97 % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = dir.read("s.ses");
        EXPECT_TRUE(now == std::string(804, '\x11') || now == std::string(804, '\x22')) << round;
    }
    // What a kill -9 leaves beside it says what it is.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string left = entry.path().filename().string();
        EXPECT_TRUE(left == "s.ses" || left.rfind("s.ses.saving-", 0) == 0) << left;
    }
}

TEST(SessionFile, AScoredAnyAnswerQuestionWithoutAChoiceComesBackRight) {
    // A question that accepts any answer, committed without a choice through "!", is judged
    // right; scoring flags it missed like every entry without a choice, yet counts it right.
    TestProgram t(" ");
    t.load_bank({"3001|X|q|a|b|c|d|e|f", "3002|A|q|a|b|c|d|e|f", "3003|B|q|a|b|c|d|e|f"});
    TestState& test = t.p().test;
    test.entry_count = 3;
    test.entries[0] = {record_reference(0), 0, ENTRY_COMMITTED};
    test.entries[1] = {record_reference(1), 2, ENTRY_COMMITTED | ENTRY_MISSED};
    test.entries[2] = {record_reference(2), 0, 0};
    test.done_count = 2;
    test.to_go_count = 1;
    test.missed_count = 1;
    score_test(t.exam());
    EXPECT_EQ(test.missed_count, 2);
    EXPECT_EQ(test.entries[0].status, ENTRY_COMMITTED | ENTRY_LOCKED | ENTRY_MISSED);
    Session session;
    decode_entries(encode_session(test).data() + SESSION_HEADER_SIZE, 3, session);
    TestState loaded;
    install_session(session, loaded);
    EXPECT_EQ(loaded.missed_count, 2);
    EXPECT_EQ(loaded.done_count, 3);
    EXPECT_EQ(loaded.to_go_count, 0);
}

namespace {

// A bank numbered 3010 to 3029, and a test of four of its questions, answered and not.
std::vector<std::string> numbered_bank() {
    return simple_bank_lines(20, 3010);
}

void four_questions(TestState& test) {
    test.entry_count = 4;
    test.current_question = 2;
    test.entries[0] = {record_reference(3), 1, ENTRY_COMMITTED};
    test.entries[1] = {record_reference(7), 2, ENTRY_COMMITTED | ENTRY_MISSED};
    test.entries[2] = {record_reference(12), 3, 0};
    test.entries[3] = {record_reference(18), 0, 0};
    test.done_count = 2;
    test.missed_count = 1;
    test.to_go_count = 2;
}

std::vector<int> numbers_of(Exam& exam) {
    std::vector<int> numbers;
    for (int i = 0; i < exam.test.entry_count; ++i) {
        const auto index = record_index(exam.test.entries[i].record, exam.bank.question_total);
        numbers.push_back(index ? exam.bank.table[*index].number : -1);
    }
    return numbers;
}

std::vector<std::string> without(std::vector<std::string> lines, std::vector<int> numbers) {
    std::erase_if(lines, [&](const std::string& line) {
        return std::find(numbers.begin(), numbers.end(), std::stoi(line)) != numbers.end();
    });
    return lines;
}

const std::string changed_first = "The question bank has changed since this test was saved;";
const std::string changed_second = "its questions were found by number.";

}  // namespace

TEST(SessionFile, TheSaveWritesTheQuestionNumbersBeside) {
    const ScratchDir out;
    TestProgram t(out.file("s.ses") + "\r");
    t.load_bank(numbered_bank());
    four_questions(t.p().test);
    save_session(t.exam());
    EXPECT_EQ(out.read("s.ses"), bytes_of(encode_session(t.p().test)));
    const std::string side = out.read("s.ses.questions");
    EXPECT_EQ(side.substr(0, 26), "skelvane questions 1\nbank ");
    EXPECT_EQ(side.substr(side.size() - 21), "\n3013 3017 3022 3028\n") << side;
}

TEST(SessionFile, AfterTheBankChangesTheQuestionsAreFoundByNumberOrTheLoadRefused) {
    const std::vector<std::string> bank = numbered_bank();
    std::vector<std::string> inserted = bank;
    inserted.insert(inserted.begin(), "3005|C|A new first question?|a|b|c|d|e|f");
    std::vector<std::string> edited = bank;
    edited[0] = "3010|A|Question 3010, asked better?|a|b|c|d|e|f";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string alert;  // empty: loaded without a word
    };
    const Case cases[] = {
        {"the same bank", bank, ""},
        {"a question inserted before the test's", inserted, changed_second},
        {"a question removed before the test's", without(bank, {3011}), changed_second},
        {"a text edited", edited, changed_second},
        {"a question of the test removed", without(bank, {3017}),
         "1 of this test's questions is gone from the question bank."},
        {"two of them removed", without(bank, {3013, 3028, 3029}),
         "2 of this test's questions are gone from the question bank."},
    };
    TestProgram saver;
    saver.load_bank(bank);
    four_questions(saver.p().test);
    const std::string name = saver.dir.file("s.ses");
    ASSERT_EQ(save_session_files(name.c_str(), saver.p().test, saver.p().exam.bank),
              WriteResult::written);
    const std::vector<int> saved_numbers = numbers_of(saver.exam());
    for (const Case& c : cases) {
        TestProgram loader(name + "\r");
        loader.load_bank(c.lines);
        loader.p().settings.question_count = 30;
        const bool refused = c.alert.find("gone") != std::string::npos;
        bool loaded = false;
        if (c.alert.empty()) {
            loaded = load_session(loader.exam());
        } else {
            EXPECT_THROW(loaded = load_session(loader.exam()), InputClosed) << c.what;
        }
        EXPECT_EQ(loader.text(22, 10, static_cast<int>(c.alert.size()) + 1), c.alert + " ")
            << c.what;
        if (refused) {
            EXPECT_EQ(loader.p().test.entry_count, 0) << c.what;
            EXPECT_EQ(loader.p().settings.question_count, 30) << c.what;
            continue;
        }
        if (!c.alert.empty()) {
            EXPECT_EQ(loader.text(21, 10, static_cast<int>(changed_first.size())), changed_first);
            // The key the alert waited for ran out, so the load is finished by hand.
            const SessionRead read = read_session_file(name.c_str(), loader.exam().bank);
            ASSERT_TRUE(read.found_by_number) << c.what;
            install_session(read.session, loader.p().test);
        } else {
            EXPECT_TRUE(loaded) << c.what;
        }
        EXPECT_EQ(numbers_of(loader.exam()), saved_numbers) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(loader.p().test.entries[i].choice, saver.p().test.entries[i].choice);
            EXPECT_EQ(loader.p().test.entries[i].status, saver.p().test.entries[i].status);
        }
        EXPECT_EQ(loader.p().test.current_question, 2) << c.what;
    }
}

// A side file that is missing, damaged, or left from another save of that name is set aside,
// and the session loads by its places in the table, as every session did before side files.
TEST(SessionFile, ASideFileNotOfTheSessionIsSetAside) {
    TestProgram saver;
    saver.load_bank(numbered_bank());
    four_questions(saver.p().test);
    const std::string name = saver.dir.file("s.ses");
    const std::string side = name + ".questions";
    ASSERT_EQ(save_session_files(name.c_str(), saver.p().test, saver.p().exam.bank),
              WriteResult::written);
    const std::string own_side = saver.dir.read("s.ses.questions");
    TestState other = saver.p().test;
    other.entries[2].choice = 1;
    const std::string other_session = bytes_of(encode_session(other));
    const std::string bank_changed_side = [&] {
        std::string text = own_side;
        text[27] = text[27] == '0' ? '1' : '0';  // a digit of the bank's fingerprint
        return text;
    }();
    struct Case {
        const char* what;
        std::string session;
        std::optional<std::string> side;
    };
    const Case cases[] = {
        {"no side file", other_session, std::nullopt},
        {"the side file of an earlier save", other_session, own_side},
        {"a damaged side file", bytes_of(encode_session(saver.p().test)),
         own_side.substr(0, own_side.size() - 6) + "x3028\n"},
    };
    for (const Case& c : cases) {
        saver.dir.write("s.ses", c.session);
        std::filesystem::remove(side);
        if (c.side) saver.dir.write("s.ses.questions", *c.side);
        TestProgram loader(name + "\r");
        loader.load_bank(without(numbered_bank(), {3010}));  // every place now one question on
        EXPECT_TRUE(load_session(loader.exam())) << c.what;
        EXPECT_EQ(numbers_of(loader.exam()), (std::vector<int>{3014, 3018, 3023, 3029})) << c.what;
    }
    // Its own side file, though, finds the questions even where the places are past the bank.
    saver.dir.write("s.ses", bytes_of(encode_session(saver.p().test)));
    saver.dir.write("s.ses.questions", bank_changed_side);
    TestProgram loader;
    loader.load_bank(without(numbered_bank(), {3010, 3011, 3012, 3014, 3015, 3016, 3018, 3019, 3020,
                                               3021, 3023, 3024, 3025}));
    const SessionRead read = read_session_file(name.c_str(), loader.exam().bank);
    ASSERT_EQ(read.fault, SessionFault::none);
    EXPECT_TRUE(read.found_by_number);
    install_session(read.session, loader.p().test);
    EXPECT_EQ(numbers_of(loader.exam()), (std::vector<int>{3013, 3017, 3022, 3028}));
}

namespace {

// Runs the test in `folder` as the current folder, and goes back afterwards.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path before_;
};

}  // namespace

// A session saved as question.db in the folder the program was started from would be read as
// the bank at the next start, whichever bank is loaded now.
TEST(SaveSession, NeverMakesTheQuestionDatabaseOfTheCurrentFolder) {
    ScratchDir folder;
    std::filesystem::create_directory(folder.path() / "sub");
    const InFolder in(folder.path());
    const std::string message = "That file is the question database; choose another name.";
    const std::string names[] = {"question.db", "./question.db", "sub/../question.db",
                                 folder.file("question.db")};
    for (const std::string& name : names) {
        TestProgram t(name + "\r");
        t.load_bank(numbered_bank());  // a bank of another folder
        four_questions(t.p().test);
        EXPECT_THROW(save_session(t.exam()), InputClosed) << name;
        EXPECT_EQ(t.text(22, 10, static_cast<int>(message.size())), message) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "question.db")) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "question.db.questions")) << name;
    }
    TestProgram elsewhere("sub/question.db\r");
    elsewhere.load_bank(numbered_bank());
    four_questions(elsewhere.p().test);
    save_session(elsewhere.exam());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "sub/question.db")) << "another folder's";
}
