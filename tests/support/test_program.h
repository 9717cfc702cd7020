#pragma once
// In-process test harness: a real curses screen whose keys come from a file and whose output
// goes nowhere, a program on it with a recording speaker, and a scratch directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

// Records the cues played instead of sounding and waiting: each cue whole, and as the events a
// listener would tell apart (a tone starting, the speaker falling silent, a wait).
class RecordingSpeaker final : public Speaker {
public:
    void play(Tune tune) override {
        cues.emplace_back(tune.begin(), tune.end());
        bool sounding = false;
        for (const Note& note : tune) {
            if (note.hz > 0) events.push_back("tone " + std::to_string(note.hz));
            if (note.hz == 0 && sounding) events.push_back("silence");
            sounding = note.hz > 0;
            events.push_back("wait " + std::to_string(note.ms));
            waited_ms += note.ms;
        }
        if (sounding) events.push_back("silence");
    }
    std::vector<std::vector<Note>> cues;
    std::vector<std::string> events;
    long waited_ms = 0;
};

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

class TestProgram {
public:
    // `keys` is everything the user will type; once it runs out, input is closed.
    explicit TestProgram(const std::string& keys = "", int rows = 25, int cols = 80);
    ~TestProgram();

    Program& p() { return program_; }
    Console& con() { return program_.console; }
    Exam& exam() { return program_.exam; }
    Terminal& term() { return terminal_; }
    RecordingSpeaker& speaker() { return speaker_; }

    std::string row(int r) const;  // the row's text as UTF-8
    std::string text(int r, int c, int length) const;
    char32_t ch(int r, int c) const { return terminal_.cell(r, c).ch; }
    bool bold(int r, int c) const { return terminal_.cell(r, c).bold; }
    std::vector<std::string> screen() const;  // every row, trailing blanks trimmed

    // Writes question.db in the scratch directory and points the program at it, loading nothing.
    void write_database(const std::string& bytes);
    // Loads a database of these lines (joined with line feeds) as the program would at start.
    void load_bank(const std::vector<std::string>& lines);
    // A bank of `count` simple questions numbered from 3000, answers cycling A, B, C.
    void load_simple_bank(int count);

    ScratchDir dir;

private:
    std::FILE* in_;
    std::FILE* out_;
    Terminal terminal_;
    RecordingSpeaker speaker_;
    Program program_;
    std::string database_name_;
};

// Lines of a simple bank, as load_simple_bank uses.
std::vector<std::string> simple_bank_lines(int count, int first_number = 3000);

// Terminal key sequences as an xterm sends them.
namespace key_text {
inline const std::string up = "\033OA";
inline const std::string down = "\033OB";
inline const std::string shift_tab = "\033[Z";
inline const std::string f1 = "\033OP";
inline const std::string home = "\033OH";
inline const std::string page_up = "\033[5~";
inline const std::string esc = "\033";
// A person leaves a pause after a lone Esc, which a script cannot: an Esc followed at once by a
// key is an Alt combination, which does nothing. A control sequence that no screen knows, and
// that the terminal layer drops, stands in for the pause.
inline const std::string lone_esc = "\033\033[99~";
// Follows a script that ends in Esc: curses reads an Esc as Esc only when more input follows
// it, and F12 is a key that no screen acts on.
inline const std::string script_end = "\033[24~";
}  // namespace key_text
