#include "bank/loader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>

#include "app/loading_screen.h"
#include "app/program_end.h"
#include "bank/text_store.h"
#include "platform/signals.h"
#include "support/swapped_name.h"
#include "support/test_program.h"
#include "ui/window.h"

namespace {

const std::string fields8 = "|question|a|b|c|comment|first wrong";
const std::string fields9 = fields8 + "|second wrong";
std::string line(int number, const std::string& answer = "A", const std::string& rest = fields9) {
    return std::to_string(number) + "|" + answer + rest + "\n";
}

struct Outcome {
    bool ended;        // the load ended the program
    std::string rows;  // rows 18 to 22 as shown, trailing blanks trimmed, joined with '/'
    int total;
};

// Loads these bytes as question.db, or, with `name`, whatever that name is.
Outcome load(const std::string& bytes, bool missing = false, const std::string& name = "") {
    TestProgram t;
    t.write_database(bytes);
    if (missing) std::filesystem::remove(t.dir.file("question.db"));
    if (!name.empty()) t.p().database_name = name.c_str();
    win_clear(t.con());
    Outcome outcome{false, "", 0};
    try {
        read_question_database(t.p());
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 1);
        outcome.ended = true;
    }
    const auto screen = t.screen();
    for (int r = 18; r <= 22; ++r)
        outcome.rows += t.text(r, 0, 80) + "/";
    outcome.total = t.p().bank.question_total;
    return outcome;
}

}  // namespace

TEST(Loader, AcceptsAndRefusesLinesByTheFormatRules) {
    struct Case {
        const char* what;
        std::string bytes;
        int total;           // questions stored when the load succeeds
        const char* reason;  // the refusal's reason, or null
        int line_number;     // the refused line
    };
    const std::string long_text(1990, 'x');
    const Case cases[] = {
        {"two plain lines", line(3001) + line(3002), 2, nullptr, 0},
        {"an empty first line ends the database", "\n" + line(3001), 0, nullptr, 0},
        {"lines after an empty line are never read", line(3001) + "\n" + "garbage\n" + line(3002),
         1, nullptr, 0},
        {"a line of one character ends it too", line(3001) + "x\n" + line(3002), 1, nullptr, 0},
        {"a lone # ends it", "#\n" + line(3001), 0, nullptr, 0},
        {"## is a comment", "##\n" + line(3001), 1, nullptr, 0},
        {"comments count in line numbers", "# one\n# two\n3001|A|only three\n", 0,
         "Not enough fields in line", 3},
        {"8 fields", line(3001, "A", fields8), 1, nullptr, 0},
        {"8 fields and a bar", line(3001, "A", fields8 + "|"), 1, nullptr, 0},
        {"7 fields", "3001|A|q|a|b|c|comment\n", 0, "Not enough fields in line", 1},
        {"7 fields and a bar", "3001|A|q|a|b|c|comment|\n", 0, "Not enough fields in line", 1},
        {"fields past the ninth are ignored", line(3001, "A", fields9 + "|ten|eleven"), 1, nullptr,
         0},
        {"empty text fields", "3001|A|||||||\n", 1, nullptr, 0},
        {"3000 and 16000", line(3000) + line(16000), 2, nullptr, 0},
        {"2999", line(2999), 0, "Bad question number", 1},
        {"16001", line(3001) + line(16001), 1, "Bad question number", 2},
        {"a huge number", "99999999999999999999999" + line(1).substr(1), 0, "Bad question number",
         1},
        {"an empty number", "|A" + fields9 + "\n", 0, "Bad question number", 1},
        {"blanks, plus sign, trailing letters",
         "  +3005" + line(1).substr(1) + "3006abc" + line(1).substr(1), 2, nullptr, 0},
        {"the same number twice", line(3001) + line(3001), 1, "Question number sequence error", 2},
        {"a smaller number", line(3005) + line(3004), 1, "Question number sequence error", 2},
        {"answers b, Bravo and x", line(3001, "b") + line(3002, "Bravo") + line(3003, "x"), 3,
         nullptr, 0},
        {"answer D", line(3001, "D"), 0, "Bad answer field", 1},
        {"an empty answer", line(3001, ""), 0, "Bad answer field", 1},
        {"CR LF and a Ctrl-Z", "3001|A|q\r|a|b|c|d|e|f\r\n" + line(3002) + "\x1a" + line(3003), 2,
         nullptr, 0},
        {"a line longer than the reader takes",
         line(3001) + "3002|A|" + long_text + "|a|b|c|d|e|f\n", 1,
         "Line longer than 1998 characters", 2},
        {"control bytes inside texts", "3001|A|q\tq|\x01|\x1b[2J|c\x7f|\x08|e|f\n", 1, nullptr, 0},
        {"a NUL inside a text", std::string("3001|A|q\0q|a|b|c|d|e|f\n", 23), 0, "NUL byte in line",
         1},
        {"a NUL in a comment", std::string("#\0\n", 3) + line(3001), 1, nullptr, 0},
        {"a NUL and a line feed end it", std::string("\0\n", 2) + line(3001), 0, nullptr, 0},
        {"a NUL past the 1999th character",
         "3001|A|" + long_text + "xxx" + std::string("\0|a|b|c|d|e|f\n", 15), 0,
         "Line longer than 1998 characters", 1},
        {"carriage returns alone merge lines", "3001|A|q|a|b|c|d|e|f\r3002|A|q|a|b|c|d|e|f\r", 1,
         nullptr, 0},
        {"a UTF-8 byte-order mark is part of the first line", "\xEF\xBB\xBF" + line(3001), 0,
         "Bad question number", 1},
        {"a question longer than its buffer", "3001|A|" + std::string(600, 'q') + "|a|b|c|d|e|f\n",
         0, "Question text longer than 599 characters", 1},
        {"an answer longer than its buffer", "3001|A|q|a|" + std::string(200, 'b') + "|c|d|e|f\n",
         0, "Answer or comment longer than 199 characters", 1},
        {"texts that fill their buffers",
         "3001|A|" + std::string(599, 'q') + "|" + std::string(199, 'a') + "|b|c|d|e|" +
             std::string(199, 'f') + "\n",
         1, nullptr, 0},
    };
    for (const Case& c : cases) {
        const Outcome outcome = load(c.bytes);
        EXPECT_EQ(outcome.ended, c.reason != nullptr) << c.what;
        if (c.reason == nullptr) {
            EXPECT_EQ(outcome.total, c.total) << c.what;
            continue;
        }
        EXPECT_NE(outcome.rows.find(std::string(c.reason) + " "), std::string::npos)
            << c.what << ": " << outcome.rows;
        EXPECT_NE(outcome.rows.find("line " + std::to_string(c.line_number)), std::string::npos)
            << c.what;
        EXPECT_NE(outcome.rows.find("Please fix and rerun"), std::string::npos) << c.what;
    }
}

TEST(Loader, RefusalStandsBelowTheLastProgressOutput) {
    {
        // Refused at once: the reason follows "Loading the database...", which ends at column 33,
        // one row down in the same column. The line's number would run past the frame from
        // where the reason ends, so it starts at column 10 of the next row.
        TestProgram t;
        win_clear(t.con());
        t.write_database("3001|A|too short\n");
        EXPECT_THROW(read_question_database(t.p()), ProgramExit);
        EXPECT_EQ(t.text(19, 33, 26), "Not enough fields in line ");
        EXPECT_EQ(t.text(20, 10, 42), "Error parsing question database on line 1 ");
        EXPECT_EQ(t.text(20, 52, 27), std::string(27, ' '));
        EXPECT_EQ(t.text(22, 10, 21), "Please fix and rerun ");
        for (int r = 18; r <= 22; ++r)
            EXPECT_EQ(t.ch(r, 79), U'║') << "the frame stays whole at row " << r;
    }
    {
        // Refused after a stored question: the reason follows its number at row 18, column 35.
        TestProgram t;
        win_clear(t.con());
        t.write_database(line(3001) + "3002|D" + fields9 + "\n");
        EXPECT_THROW(read_question_database(t.p()), ProgramExit);
        EXPECT_EQ(t.text(18, 35, 5), "3001 ");
        EXPECT_EQ(t.text(19, 39, 17), "Bad answer field ");
        EXPECT_EQ(t.text(20, 10, 42), "Error parsing question database on line 2 ");
        EXPECT_EQ(t.ch(19, 79), U'║') << "the rest of the row is cleared up to the frame";
    }
}

TEST(Loader, FileFaultsEndTheProgramWithTheirMessages) {
    EXPECT_NE(load("", true).rows.find("Couldn't find the question database file"),
              std::string::npos);
    EXPECT_NE(load("").rows.find("Not enough memory to hold the question database"),
              std::string::npos);
    // Nothing but a regular file has a size to measure the reading by, and a FIFO would wait.
    ScratchDir dir;
    const std::string fifo = dir.file("fifo.db");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name :
         {fifo, dir.path().string(), std::string("/dev/null"), std::string("/dev/zero")}) {
        const Outcome outcome = load("", false, name);
        EXPECT_TRUE(outcome.ended) << name;
        EXPECT_NE(outcome.rows.find("The question database is not a regular file"),
                  std::string::npos)
            << name << ": " << outcome.rows;
    }
}

// The file read is the file looked at: a name that turns into a FIFO in between is refused, not
// waited on.
TEST(Loader, ANameSwappedForAFifoNeverHangsTheLoad) {
    ScratchDir dir;
    const std::string name = dir.file("question.db");
    EXPECT_TRUE(survives_fifo_swaps(name, line(3001), 300, [&] {
        TestProgram t;
        t.p().database_name = name.c_str();
        try {
            read_question_database(t.p());
        } catch (const ProgramExit&) {
        }
    }));
}

namespace {

// Reads a file through the bank layer as the loading screen does.
struct BankRead {
    DatabaseFile opened;
    ReadOutcome outcome;
    long position = 0;  // how far into the file the reading went
};

BankRead read_bank(QuestionBank& bank, const std::string& name, StopAsked stop = nullptr) {
    BankRead read;
    read.opened = open_database(bank, name.c_str());
    if (read.opened.fault != OpenFault::none) return read;
    DatabaseReader reader(read.opened.file.get(), read.opened.size, stop);
    read.outcome = read_questions(bank, reader, [](std::int16_t) {});
    read.position = std::ftell(read.opened.file.get());
    return read;
}

int stop_checks = 0;
bool stop_at_second_check() {
    return ++stop_checks >= 2;
}

}  // namespace

// A line it refuses is refused where that is decided, not after reading on to the line's end.
TEST(Loader, RefusesALineWithoutReadingTheRestOfIt) {
    const long chunk = 1 << 16;
    struct Case {
        const char* what;
        std::string bytes;
        LineFault fault;
    };
    const Case cases[] = {
        {"ten megabytes of NUL bytes", std::string(10 << 20, '\0'), LineFault::nul_byte},
        {"a NUL, then ten megabytes", std::string("3001|A|q\0", 9) + std::string(10 << 20, 'x'),
         LineFault::nul_byte},
        {"a line of ten megabytes", "3001|A|" + std::string(10 << 20, 'x'),
         LineFault::line_too_long},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("big.db", c.bytes);
        QuestionBank bank;
        const BankRead read = read_bank(bank, dir.file("big.db"));
        EXPECT_EQ(read.outcome.fault, c.fault) << c.what;
        EXPECT_EQ(read.outcome.line_number, 1) << c.what;
        EXPECT_LE(read.position, chunk) << c.what;
    }
}

// Whoever reads on after a cut line gets the line after it, finished or not.
TEST(DatabaseReader, AFinishedOrSkippedCutLineLeavesTheNextLine) {
    const std::string bytes = "3001|A|" + std::string(70000, 'x') + "\r\r1\r2\n" + line(3002);
    for (const bool finished : {false, true}) {
        std::FILE* file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
        DatabaseReader reader(file, bytes.size());
        DatabaseLine cut{};
        ASSERT_TRUE(reader.next(cut));
        EXPECT_TRUE(cut.too_long && cut.cut);
        EXPECT_EQ(cut.length, LINE_CAPACITY);
        if (finished) {
            reader.finish(cut);
            EXPECT_FALSE(cut.cut);
            EXPECT_TRUE(cut.had_line_feed);
            EXPECT_EQ(cut.lone_carriage_returns, 2);
        }
        DatabaseLine after{};
        ASSERT_TRUE(reader.next(after));
        EXPECT_EQ(std::string(after.text) + "\n", line(3002)) << finished;
        std::fclose(file);
    }
}

TEST(Loader, AStopAskedEndsALongReadBetweenChunks) {
    std::string comments;
    while (comments.size() < (4u << 20))
        comments += "# a comment line that the reader goes through without storing it\n";
    ScratchDir dir;
    dir.write("long.db", comments + line(3001));
    QuestionBank bank;
    stop_checks = 0;
    const BankRead read = read_bank(bank, dir.file("long.db"), stop_at_second_check);
    EXPECT_TRUE(read.outcome.stopped);
    EXPECT_EQ(read.outcome.fault, LineFault::none);
    EXPECT_EQ(bank.question_total, 0);
    EXPECT_LE(read.position, 2 << 16);
    QuestionBank whole;
    EXPECT_FALSE(read_bank(whole, dir.file("long.db")).outcome.stopped);
    EXPECT_EQ(whole.question_total, 1);
}

// The program's own request to end: a termination signal that came during the load ends it,
// the terminal restored by whoever catches Terminated. In a child, for the signal stays noted.
TEST(Loader, ATerminationSignalEndsTheLoad) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TestProgram t;
        std::string comments;
        while (comments.size() < (1u << 20))
            comments += "# a comment line\n";
        t.write_database(comments + line(3001));
        install_termination_handlers();
        raise(SIGTERM);
        try {
            read_question_database(t.p());
        } catch (const Terminated&) {
            _exit(t.p().bank.question_total == 0 ? 0 : 2);
        } catch (...) {
            _exit(3);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read on; 2: stored questions; 3: ended otherwise";
}

// The file is taken as it measured at the open or not at all: whatever it turns into before the
// reading reaches its end, no line cut short by the change is stored, and the program ends with
// the read error and its reason.
TEST(Loader, AFileThatChangesOrFailsWhileItIsReadEndsWithTheReadError) {
    const std::string two = line(3001) + line(3002);
    const std::string changed = "Error reading the question database file: its size changed";
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(const std::string&, DatabaseFile&)> change;
        int stored;  // the whole lines stored before the reading found the change
        std::string message;
    };
    const auto cut_to = [](std::size_t size) {
        return [size](const std::string& name, DatabaseFile&) {
            std::filesystem::resize_file(name, size);
        };
    };
    const auto append = [](const std::string& more) {
        return [more](const std::string& name, DatabaseFile&) {
            std::ofstream(name, std::ios::binary | std::ios::app) << more;
        };
    };
    // Nothing is opened in between, so the descriptor's number is no other file's when read.
    const auto close_descriptor = [](const std::string&, DatabaseFile& opened) {
        close(fileno(opened.file.get()));
    };
    const std::string unended = two + "3003|A|q|a|b|c|d|e|f";  // no line end but the file's
    const Case cases[] = {
        {"cut inside its last line", two, cut_to(two.size() - 5), 1, changed},
        {"cut at a line's end", two, cut_to(line(3001).size()), 1, changed},
        {"grown after its last line", two, append(line(3003)), 2, changed},
        {"grown inside its last line", unended, append(" and more\n"), 2, changed},
        {"a read that fails", two, close_descriptor, 0,
         "Error reading the question database file: Bad file descriptor"},
    };
    for (const Case& c : cases) {
        TestProgram t;
        win_clear(t.con());
        t.write_database(c.bytes);
        DatabaseFile opened = open_question_database(t.p());
        c.change(t.dir.file("question.db"), opened);
        try {
            read_opened_database(t.p(), opened);
            ADD_FAILURE() << c.what << ": taken";
        } catch (const ProgramExit& end) {
            EXPECT_EQ(end.status, 1) << c.what;
        }
        EXPECT_EQ(t.text(22, 10, static_cast<int>(c.message.size()) + 1), c.message + " ")
            << c.what;
        EXPECT_EQ(t.p().bank.question_total, c.stored) << c.what;
    }
}

// Reading the bank needs no thread of its own, so a system that lets the program start none
// still loads it. In a child that no privilege exempts from the limit on processes.
TEST(Loader, ReadsTheBankWhereNoThreadCanStart) {
    TestProgram t;
    t.write_database(line(3001) + line(3002));
    std::filesystem::permissions(
        t.dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(4);
        const rlimit one_process{1, 1};
        if (setrlimit(RLIMIT_NPROC, &one_process) != 0) _exit(5);
        try {
            read_question_database(t.p());
        } catch (const std::system_error&) {
            _exit(2);
        } catch (...) {
            _exit(3);
        }
        _exit(t.p().bank.question_total == 2 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: stored the wrong number; 2: no thread; 3: ended otherwise; 4, 5: no limit set";
}

TEST(Loader, MoreQuestionsThanTheTableHoldsAreRefusedByLine) {
    std::string bytes = "# header\n";
    for (int i = 0; i < 901; ++i)
        bytes += line(3000 + i);
    const Outcome outcome = load(bytes);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.total, 900);
    EXPECT_NE(outcome.rows.find("More than 900 questions"), std::string::npos);
    EXPECT_NE(outcome.rows.find("line 902"), std::string::npos);
}

TEST(Loader, ShowsTheLastNumberAndTheCountThenWaitsForAKey) {
    TestProgram t("k");
    t.write_database(line(3001) + line(3002) + "3003|C" + fields9);  // no line end at all
    load_question_database(t.p());
    EXPECT_EQ(t.text(18, 10, 29), "Loading the database...  3003");
    EXPECT_EQ(t.text(19, 10, 20), "Loaded 3 questions. ");
    EXPECT_EQ(t.text(23, 20, 28), "Press any key to continue...");
    // The last line kept its last character.
    EXPECT_STREQ(question_texts(t.p().bank.table[2]).second_wrong, "second wrong");
}

// Small stores come from the heap, large ones are mapped on huge-page boundaries; each holds
// every byte asked for and goes back the way it came (the sanitizer build checks the pairing).
TEST(TextStore, HoldsEveryByteAskedForWhateverBacksIt) {
    EXPECT_FALSE(allocate_text_store(0));
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{440109}, std::size_t{1630000}, std::size_t{3500000}}) {
        TextStore store = allocate_text_store(size);
        ASSERT_TRUE(store) << size;
        std::memset(store.get(), 'x', size);
        EXPECT_EQ(store[size - 1], 'x') << size;
    }
}

TEST(QuestionTexts, AreTheSevenTextsOfTheRecord) {
    TestProgram t;
    t.load_bank({"3001|B|Q|A text|B text|C text|The comment|About A|About C", "3002|x|Q2|a|b|c|||",
                 "3003|C|Q3|a|b|c|comment|first",
                 "3004|A|" + std::string(599, 'q') + "|" + std::string(199, 'a') + "|b|c|" +
                     std::string(199, 'm') + "|w|" + std::string(199, 'z')});
    QuestionBank& bank = t.p().bank;
    QuestionTexts texts = question_texts(bank.table[0]);
    EXPECT_EQ(bank.table[0].answer, 2);
    EXPECT_STREQ(texts.question, "Q");
    EXPECT_STREQ(texts.answers[0], "A text");
    EXPECT_STREQ(texts.answers[1], "B text");
    EXPECT_STREQ(texts.answers[2], "C text");
    EXPECT_STREQ(texts.comment, "The comment");
    EXPECT_STREQ(texts.first_wrong, "About A");
    EXPECT_STREQ(texts.second_wrong, "About C");

    texts = question_texts(bank.table[1]);
    EXPECT_EQ(bank.table[1].answer, 0);
    EXPECT_STREQ(texts.comment, "");
    EXPECT_STREQ(texts.first_wrong, "");
    EXPECT_STREQ(texts.second_wrong, "");

    const QuestionRecord& eight = bank.table[2];
    EXPECT_STREQ(question_texts(eight).second_wrong, "");
    EXPECT_EQ(eight.offset_end, eight.offset_second_wrong + 1);

    texts = question_texts(bank.table[3]);
    EXPECT_EQ(std::string(texts.question), std::string(599, 'q'));
    EXPECT_EQ(std::string(texts.answers[0]), std::string(199, 'a'));
    EXPECT_EQ(std::string(texts.second_wrong), std::string(199, 'z'));
    // The records' texts lie back to back in the store.
    EXPECT_EQ(bank.table[1].question, bank.table[0].question + bank.table[0].offset_end);
}
