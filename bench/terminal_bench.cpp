// What a user feels, measured on the built program in a pseudo-terminal: start-up, the bytes each
// kind of screen change costs the terminal, key latency and memory. Prints a table.
#include <curses.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bank_generator.h"
#include "e2e/pty_program.h"

namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile_99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// Questions of typical size with texts that differ from page to page, as a real bank's do.
std::string typical_bank(int count) {
    std::mt19937 random(7);
    std::string bank;
    for (int i = 0; i < count; ++i) {
        // Appended piece by piece: a chain of + here trips a false -Wrestrict in g++ 12.
        bank += std::to_string(3000 + i);
        bank += '|';
        bank += static_cast<char>('A' + i % 3);
        for (const std::size_t length : {110, 40, 35, 45, 120, 70, 70}) {
            bank += '|';
            bank += words_of_length(random, length);
        }
        bank += '\n';
    }
    return bank;
}

// The row of the answer whose label carries the marker, or -1.
int marked_row(PtyProgram& program) {
    for (int r = 3; r < 24; ++r) {
        if (program.text(r, 1, 2) == ">>") return r;
    }
    return -1;
}

struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<char32_t>> cells;
    std::vector<std::vector<bool>> bold;
};

Snapshot snapshot(const PtyProgram& program, int rows = 25, int cols = 80) {
    Snapshot s;
    for (int r = 0; r < rows; ++r) {
        s.cells.emplace_back();
        s.bold.emplace_back();
        for (int c = 0; c < cols; ++c) {
            s.cells.back().push_back(program.ch(r, c));
            s.bold.back().push_back(program.bold(r, c));
        }
    }
    return s;
}

int utf8_length(char32_t ch) {
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
}

// The least a terminal can be sent for a change: the bytes of the cells that differ.
long minimum_bytes(const Snapshot& before, const Snapshot& after) {
    long bytes = 0;
    for (std::size_t r = 0; r < after.cells.size(); ++r) {
        for (std::size_t c = 0; c < after.cells[r].size(); ++c) {
            if (before.cells[r][c] != after.cells[r][c] || before.bold[r][c] != after.bold[r][c]) {
                bytes += utf8_length(after.cells[r][c]);
            }
        }
    }
    return bytes;
}

// What a full repaint of the screen costs: curses drawing the same cells on a fresh terminal.
long full_repaint_bytes(const Snapshot& screen) {
    // Curses writes to the file's descriptor, so the bytes are counted on a real file.
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    auto size = [&] {
        std::fflush(out);
        struct stat info {};
        fstat(fileno(out), &info);
        return static_cast<long>(info.st_size);
    };
    SCREEN* term = newterm("xterm-256color", out, in);
    set_term(term);
    resize_term(25, 80);
    for (std::size_t r = 0; r < screen.cells.size(); ++r) {
        for (std::size_t c = 0; c < screen.cells[r].size(); ++c) {
            if (r == 24 && c == 79) continue;  // the last cell cannot be written without scrolling
            const wchar_t text[2] = {static_cast<wchar_t>(screen.cells[r][c]), 0};
            cchar_t cell;
            setcchar(&cell, text, screen.bold[r][c] ? A_BOLD : A_NORMAL, 0, nullptr);
            mvwadd_wch(stdscr, static_cast<int>(r), static_cast<int>(c), &cell);
        }
    }
    const long before = size();
    wrefresh(stdscr);
    const long bytes = size() - before;
    endwin();
    delscreen(term);
    std::fclose(out);
    std::fclose(in);
    return bytes;
}

struct Row {
    std::string what;
    std::string measured;
    std::string reference;
    std::string target;
};

std::vector<Row> table;

__attribute__((format(printf, 1, 2))) std::string fmt(const char* format, ...) {
    char text[64];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A program the start-up and memory rows measure: the one built here, or builds named on the
// command line to set beside it (LABEL=PATH), each measured the same way in the same runs.
struct Contender {
    std::string label;
    std::string binary;
};

// A bank the start-up and memory rows load: the bundled one and the largest the program holds.
struct Bank {
    std::string what;
    std::string bytes;
};

std::vector<Bank> start_up_banks() {
    std::ifstream bundled(SKELVANE_SOURCE_DIR "/data/question.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(bundled)), std::istreambuf_iterator<char>());
    const auto named = [](const char* what, const std::string& bank) {
        return Bank{fmt("%s, %.0f KiB", what, static_cast<double>(bank.size()) / 1024.0), bank};
    };
    return {named("bundled bank", bytes), named("largest bank", largest_bank())};
}

constexpr int START_UP_RUNS = 41;

// A program that never shows what a row waits for would leave the row measuring nothing.
void expect(const PtyProgram& program, bool shown, const char* what) {
    if (shown) return;
    std::fprintf(stderr, "terminal_bench: %s never showed:\n%s\n", what,
                 program.screen_dump().c_str());
    std::exit(1);
}

void measure_start_up(const std::vector<Contender>& contenders, const Bank& bank) {
    RunDir dir;
    dir.write("question.db", bank.bytes);
    std::vector<std::vector<double>> intro(contenders.size()), loaded(contenders.size());
    std::vector<double> bare;
    // Turn about, so that a busy moment of the machine falls on all alike.
    for (int i = 0; i < START_UP_RUNS; ++i) {
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            const double start = now_ms();
            PtyProgram program(contenders[c].binary, dir.path(), {});
            expect(program, program.wait_for_text(13, 10, "-Talvery"), "the intro");
            intro[c].push_back(now_ms() - start);
            expect(program, program.wait_for_text(19, 10, "Loaded 900 questions."), "the count");
            loaded[c].push_back(now_ms() - start);
        }
        const double start = now_ms();
        PtyProgram floor(BARE_BINARY, dir.path(), {});
        floor.wait_for_text(2, 10, "bare");
        bare.push_back(now_ms() - start);
    }
    // A ratio to the bare program, which the machine's own speed leaves alone.
    const auto against_bare = [&](double ms, double limit) {
        const double ratio = ms / median(bare);
        return fmt("within %.1fx: ", limit) + fmt("%.2fx", ratio) +
               (ratio <= limit ? " (met)" : " (NOT met)");
    };
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        const std::string who = contenders[c].label + bank.what;
        table.push_back({"start-up to the intro (" + who + ")", fmt("%.2f ms", median(intro[c])),
                         fmt("%.2f ms bare curses", median(bare)),
                         against_bare(median(intro[c]), 1.3)});
        table.push_back({"start-up to \"Loaded 900 questions.\" (" + who + ")",
                         fmt("%.2f ms", median(loaded[c])),
                         fmt("%.2f ms bare curses", median(bare)),
                         against_bare(median(loaded[c]), 2.0)});
    }
}

// The high-water mark of resident memory, as the kernel keeps it for a running process. Not the
// child's ru_maxrss from wait4: that counts the benchmark's own pages too, which the child held
// between its fork and its exec.
long peak_resident_kib(pid_t pid) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
}

// The program's peak once it has loaded the bank and drawn the first page of a test.
long program_peak_kib(const std::string& binary, const std::string& bank,
                      const std::string& loaded) {
    RunDir dir;
    dir.write("question.db", bank);
    PtyProgram program(binary, dir.path(), {});
    expect(program, program.wait_for_text(19, 10, loaded), "the count");
    program.send(" n2\ra");
    expect(program, program.wait_for_screen_text("done = 0"), "the first question");
    const long peak_kib = peak_resident_kib(program.pid());
    program.send("\033\033");
    program.wait_exit();
    return peak_kib;
}

long bare_peak_kib() {
    RunDir dir;
    PtyProgram bare(BARE_BINARY, dir.path(), {});
    bare.wait_for_text(2, 10, "bare");
    const long floor_kib = peak_resident_kib(bare.pid());
    bare.send("x");
    bare.wait_exit();
    return floor_kib;
}

void measure_memory(const Contender& contender, const Bank& bank) {
    const long small_kib = program_peak_kib(contender.binary, typical_bank(3), "Loaded 3");
    const long peak_kib = program_peak_kib(contender.binary, bank.bytes, "Loaded 900");
    const long floor_kib = bare_peak_kib();
    const double over = static_cast<double>(peak_kib - floor_kib) / 1024.0;
    const double budget = static_cast<double>(bank.bytes.size()) / 1048576.0 + 1.0;
    table.push_back({"peak resident memory (" + contender.label + bank.what + ")",
                     fmt("%.0f KiB", static_cast<double>(peak_kib)),
                     fmt("%.0f KiB bare curses, ", static_cast<double>(floor_kib)) +
                         fmt("%.0f KiB with 3 questions", static_cast<double>(small_kib)),
                     fmt("+%.2f MiB", over) + " over the floor; budget " +
                         fmt("+%.2f MiB", budget) + (over <= budget ? " (met)" : " (NOT met)")});
}

// One kind of change: the key, and what shows once it has taken effect.
struct Change {
    std::string what;
    std::string key;
    std::function<bool(PtyProgram&)> done;
    std::string target;
    double limit_ratio;  // of a full repaint, or 0
    long limit_bytes;    // absolute, or 0
};

void measure_change(PtyProgram& program, const Change& change) {
    program.settle(20);
    const Snapshot before = snapshot(program);
    const long start = program.bytes_received();
    program.send(change.key);
    program.wait_until([&] { return change.done(program); }, 5000);
    program.settle(20);
    const long bytes = program.bytes_received() - start;
    const Snapshot after = snapshot(program);
    const long full = full_repaint_bytes(after);
    const long least = minimum_bytes(before, after);
    std::string verdict = change.target;
    if (change.limit_ratio > 0)
        verdict += static_cast<double>(bytes) <= static_cast<double>(full) * change.limit_ratio
                       ? " (met)"
                       : " (NOT met)";
    if (change.limit_bytes > 0) verdict += bytes < change.limit_bytes ? " (met)" : " (NOT met)";
    table.push_back(
        {"bytes: " + change.what, std::to_string(bytes) + " B",
         std::to_string(full) + " B full repaint, " + std::to_string(least) + " B changed cells",
         verdict});
}

bool question_shown(PtyProgram& program, int number) {
    return program.text(2, 1, 5) == std::to_string(number) + "." && program.ch(24, 79) == U'╝';
}

// From start-up to the first page of a test of all ten questions.
void open_first_question(PtyProgram& program) {
    program.wait_for_text(19, 10, "Loaded 10");
    program.send(" n10\r");
    program.wait_for_text(7, 36, "10");
    program.send("a");
    program.wait_until([&] { return question_shown(program, 3000); });
}

void measure_bytes() {
    RunDir dir;
    dir.write("question.db", typical_bank(10));
    PtyProgram program(dir.path(), {});
    open_first_question(program);
    const std::vector<Change> changes = {
        {"next question", "\t", [](PtyProgram& p) { return question_shown(p, 3001); },
         "at most half a repaint", 0.5, 0},
        {"previous question", "-", [](PtyProgram& p) { return question_shown(p, 3000); },
         "at most half a repaint", 0.5, 0},
        {"marking an answer", "b", [](PtyProgram& p) { return marked_row(p) > 0; }, "under 40 B", 0,
         40},
    };
    for (const Change& change : changes)
        measure_change(program, change);
    // A locked page: answered with feedback on, then visited again.
    program.send("\t\033d");
    program.wait_for_text(6, 36, "ON ");
    program.send("a");
    program.wait_until([&] { return question_shown(program, 3001); });
    program.send("b\t");  // right: the "Correct!" cue, then the next question
    program.wait_until([&] { return question_shown(program, 3002); }, 5000);
    measure_change(program, {"a locked page", "-",
                             [](PtyProgram& p) {
                                 return question_shown(p, 3001) &&
                                        p.wait_for_screen_text("You are correct.", 0);
                             },
                             "at most half a repaint", 0.5, 0});
    program.send("\033");
    program.wait_for_text(20, 10, "Select: ");
    measure_change(program, {"menu redraw after a toggle", "e",
                             [](PtyProgram& p) { return p.text(8, 36, 3) == "OFF"; }, "-", 0, 0});
    program.send("h");
    program.wait_for_text(2, 10, "Help screen #1");
    measure_change(
        program, {"help page turn", " ",
                  [](PtyProgram& p) { return p.text(2, 10, 14) == "Help screen #2"; }, "-", 0, 0});
}

void latency(PtyProgram& program, const std::string& what,
             const std::function<std::string(int)>& key,
             const std::function<bool(PtyProgram&, int)>& done, int rounds,
             const std::string& target, double limit_ms, bool use_median) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        program.settle(2);
        const double start = now_ms();
        program.send(key(i));
        program.wait_until([&] { return done(program, i); }, 5000);
        times.push_back(now_ms() - start);
    }
    const double judged = use_median ? median(times) : percentile_99(times);
    table.push_back(
        {"latency: " + what,
         fmt("median %.2f ms", median(times)) + fmt(", p99 %.2f ms", percentile_99(times)),
         std::to_string(rounds) + " keys", target + (judged < limit_ms ? " (met)" : " (NOT met)")});
}

void measure_latency() {
    RunDir dir;
    dir.write("question.db", typical_bank(10));
    PtyProgram program(dir.path(), {});
    open_first_question(program);
    latency(
        program, "next question", [](int) { return "\t"; },
        [](PtyProgram& p, int i) { return question_shown(p, 3000 + (i + 1) % 10); }, 200,
        "median under 2 ms", 2, true);
    latency(
        program, "previous question", [](int) { return "-"; },
        [](PtyProgram& p, int i) { return question_shown(p, 3000 + (10 + 199 - i) % 10); }, 200,
        "median under 2 ms", 2, true);
    program.send("a");
    program.wait_until([&] { return marked_row(program) > 0; });
    const int row_a = marked_row(program);
    program.send("b");
    program.wait_until([&] { return marked_row(program) > row_a; });
    const int row_b = marked_row(program);
    // B is marked now: the keys go A, B, A, ...
    latency(
        program, "marking an answer", [](int i) { return i % 2 ? "b" : "a"; },
        [&](PtyProgram& p, int i) { return marked_row(p) == (i % 2 ? row_b : row_a); }, 200,
        "median under 2 ms", 2, true);
    std::vector<double> esc;
    latency(
        program, "Esc to the menu", [](int i) { return i % 2 ? "a" : "\033"; },
        [](PtyProgram& p, int i) {
            return i % 2 ? p.text(20, 10, 8) != "Select: " : p.text(20, 10, 8) == "Select: ";
        },
        40, "under 60 ms", 60, false);
    program.send("\033");
    program.wait_for_text(20, 10, "Select: ");
    latency(
        program, "menu toggle", [](int) { return "d"; },
        [](PtyProgram& p, int i) { return p.text(6, 36, 3) == (i % 2 ? "OFF" : "ON "); }, 100,
        "median under 2 ms", 2, true);
}

}  // namespace

// With no arguments, every row for the program built here. With LABEL=PATH arguments, only the
// start-up and memory rows, for each of those builds side by side.
int main(int argc, char** argv) {
    std::vector<Contender> contenders;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "usage: %s [LABEL=PROGRAM...]\n", argv[0]);
            return 2;
        }
        // The program runs in a folder of its own, so its path must not be relative.
        const auto binary = std::filesystem::absolute(argument.substr(equals + 1));
        contenders.push_back({argument.substr(0, equals) + ", ", binary.string()});
    }
    const bool side_by_side = !contenders.empty();
    if (!side_by_side) contenders.push_back({"", SKELVANE_BINARY});
    const std::vector<Bank> banks = start_up_banks();
    for (const Bank& bank : banks)
        measure_start_up(contenders, bank);
    if (!side_by_side) {
        measure_bytes();
        measure_latency();
    }
    for (const Bank& bank : banks) {
        for (const Contender& contender : contenders)
            measure_memory(contender, bank);
    }
    std::printf("| measure | this program | reference | target |\n|---|---|---|---|\n");
    for (const Row& row : table) {
        std::printf("| %s | %s | %s | %s |\n", row.what.c_str(), row.measured.c_str(),
                    row.reference.c_str(), row.target.c_str());
    }
    return 0;
}
