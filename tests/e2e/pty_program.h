#pragma once
// End-to-end harness: the built program in a pseudo-terminal, with libvterm as the terminal.
// Tests type bytes and wait, with a timeout, for the screen to show what they expect.
#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtyOptions {
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string lang = "C.UTF-8";
    bool ignore_hangup = false;         // start the program with SIGHUP ignored
    bool stdin_not_a_terminal = false;  // standard input from /dev/null
    long file_size_limit = -1;          // bytes a file may grow to (ulimit -f); -1: as it is
    long address_space_limit = -1;      // bytes of address space (ulimit -v); -1: as it is
    long stack_limit = -1;  // bytes of stack (ulimit -s), which each new thread takes too
    // NAME=value settings for the libraries under the program (the program reads none).
    std::vector<std::string> environment = {};
};

class PtyProgram {
public:
    PtyProgram(const std::string& working_dir, PtyOptions options = {});
    // The same for another program.
    PtyProgram(const std::string& binary, const std::string& working_dir, PtyOptions options);
    ~PtyProgram();

    void send(const std::string& bytes);
    // Sends in small pieces, reading the program's output in between, so neither side blocks.
    void send_paced(const std::string& bytes);
    // The terminal modes as the program's side of the terminal has them now.
    bool modes(struct termios& out) const;
    // Whether the terminal modes are as a fresh pseudo-terminal has them.
    bool modes_restored() const;
    // Pumps the program's output until `done` holds or the timeout passes.
    bool wait_until(const std::function<bool()>& done, int timeout_ms = 5000);
    bool wait_for_text(int row, int col, const std::string& text, int timeout_ms = 5000);
    bool wait_for_screen_text(const std::string& text, int timeout_ms = 5000);
    // Waits for text that stands only for a moment, such as a cue's message, which the next
    // screen replaces at once in the builds whose waits pass at once. The output is taken a
    // byte at a time and the wait stops at the first byte after which the text stands, the
    // rest kept for the next look, so that the screen can be read as it was then.
    bool catch_text(int row, int col, const std::string& text, int timeout_ms = 5000);
    // Reads until the program has written nothing for `quiet_ms`, and any pause owed to a lone
    // Esc has passed.
    void settle(int quiet_ms);

    std::string row(int r) const;  // UTF-8, trailing blanks trimmed
    std::string text(int r, int c, int length) const;
    std::vector<std::string> screen() const;
    std::string screen_dump() const;
    char32_t ch(int r, int c) const;
    bool bold(int r, int c) const;
    void cursor(int& r, int& c) const;

    // Waits for the program to end: its exit status, 128 + the signal that ended it, or -1 when
    // it is still running at the timeout.
    int wait_exit(int timeout_ms = 5000);
    const rusage& usage() const { return usage_; }
    void close_terminal();  // closes the master side, as a closed terminal window does
    void resize(int rows, int cols);
    pid_t pid() const { return pid_; }
    long bytes_received() const { return bytes_received_; }

private:
    void pump(int timeout_ms);
    void drain();                      // reads whatever output is there now, without waiting
    void read_output(int timeout_ms);  // into pending_
    void show(std::size_t bytes);      // from pending_ to the terminal

    pid_t pid_ = -1;
    int master_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_;
    int cols_;
    bool exited_ = false;
    bool ended_output_ = false;
    int status_ = -1;
    rusage usage_{};
    long bytes_received_ = 0;
    std::string pending_;         // read from the program, not yet shown on the terminal
    void pause_after_esc();       // reads until a lone Esc sent last is safely alone
    long lone_esc_sent_at_ = -1;  // when the last bytes sent ended in an Esc, else -1
};

// A fresh working directory for one run, removed afterwards.
class RunDir {
public:
    RunDir();
    ~RunDir();
    std::string path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // The bundled question bank as question.db.
    void use_bundled_bank() const;

private:
    std::string path_;
};
