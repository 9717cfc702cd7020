#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "app/start_up.h"
#include "support/test_program.h"

namespace {

// What must hold of the test between any two keys, once there is a test.
void expect_test_invariants(const Program& p) {
    const TestState& test = p.test;
    if (test.entry_count == 0) return;
    ASSERT_GE(test.entry_count, 2);
    ASSERT_LE(test.entry_count, MAX_TEST_QUESTIONS);
    ASSERT_GE(test.current_question, 0);
    ASSERT_LT(test.current_question, test.entry_count);
    ASSERT_EQ(test.done_count + test.to_go_count, test.entry_count);
    ASSERT_GE(test.missed_count, 0);
    ASSERT_LE(test.missed_count, test.entry_count);
    for (int i = 0; i < test.entry_count; ++i) {
        ASSERT_TRUE(record_index(test.entries[i].record, p.bank.question_total).has_value()) << i;
        ASSERT_LE(test.entries[i].choice, 3);
    }
}

// Runs the whole program in its scratch directory, so that typed file names land there.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) : before_(getcwd(nullptr, 0)) {
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~InDirectory() {
        EXPECT_EQ(chdir(before_), 0);
        free(before_);
    }

private:
    char* before_;
};

}  // namespace

TEST(Flood, AHundredThousandKeysKeepTheTestSound) {
    // Every key, quit and Esc included, but no '/' or '.' so that a typed name stays here. When
    // the program ends, the keys that are left start it again.
    std::string keys = "aAbBcC123!gGmMhHnNsSpPvVlLrRwWeEdDtTqQ +-\t\r\x08\x7f\x15xyz0456789";
    keys += std::string("\033\0", 2);
    std::mt19937 random(2024);
    std::string script;
    for (int i = 0; i < 100000; ++i)
        script += keys[random() % keys.size()];
    std::string bank;
    for (const std::string& line : simple_bank_lines(250))
        bank += line + "\n";
    std::size_t used = 0;
    long keys_read = 0;
    for (int run = 0; used < script.size(); ++run) {
        TestProgram t(" " + script.substr(used));
        t.p().console.sound_effects = static_cast<std::int16_t>(run % 2);
        t.write_database(bank);
        long reads = 0;
        t.term().set_key_hook([&] {
            ++reads;
            expect_test_invariants(t.p());
        });
        InDirectory here(t.dir.path().string());
        const int status = run_program(t.p());
        EXPECT_TRUE(status == 0 || status == 1) << status;
        if (::testing::Test::HasFatalFailure()) return;
        // The first read takes the key that closes the loader's count.
        used += static_cast<std::size_t>(std::max(reads - 1, 1L));
        keys_read += reads;
    }
    EXPECT_GE(keys_read, 100000);
}
