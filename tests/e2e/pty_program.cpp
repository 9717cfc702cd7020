#include "e2e/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "common/utf8.h"

namespace {

void write_back(const char* bytes, size_t length, void* user) {
    const int master = *static_cast<int*>(user);
    while (length > 0) {
        const ssize_t done = write(master, bytes, length);
        if (done <= 0) return;
        bytes += done;
        length -= static_cast<size_t>(done);
    }
}

long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyProgram::PtyProgram(const std::string& working_dir, PtyOptions options)
    : PtyProgram(SKELVANE_BINARY, working_dir, options) {}

PtyProgram::PtyProgram(const std::string& binary, const std::string& working_dir,
                       PtyOptions options)
    : rows_(options.rows), cols_(options.cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
        if (chdir(working_dir.c_str()) != 0) _exit(126);
        setenv("TERM", options.term.c_str(), 1);
        setenv("LANG", options.lang.c_str(), 1);
        unsetenv("LC_ALL");
        unsetenv("LINES");
        unsetenv("COLUMNS");
        for (const std::string& setting : options.environment)
            putenv(const_cast<char*>(setting.c_str()));
        if (options.ignore_hangup) signal(SIGHUP, SIG_IGN);
        // A program ended by SIGQUIT leaves no core file in the run's folder.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (options.file_size_limit >= 0) {
            const auto limit = static_cast<rlim_t>(options.file_size_limit);
            const rlimit file_size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &file_size);
        }
        const std::pair<int, long> limits[] = {{RLIMIT_AS, options.address_space_limit},
                                               {RLIMIT_STACK, options.stack_limit}};
        for (const auto& [resource, bytes] : limits) {
            if (bytes < 0) continue;
            const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
            setrlimit(resource, &limit);
        }
        if (options.stdin_not_a_terminal) {
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            close(null);
        }
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, write_back, &master_);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtyProgram::~PtyProgram() {
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
}

// A person leaves a pause after pressing Esc; without it, Esc and the next key would arrive as
// one Alt combination. The program waits 25 ms for what follows an Esc.
void PtyProgram::pause_after_esc() {
    constexpr long ESC_PAUSE_MS = 100;  // well past the 25 ms, even on a loaded machine
    if (lone_esc_sent_at_ < 0) return;
    while (now_ms() - lone_esc_sent_at_ < ESC_PAUSE_MS)
        pump(1);
    lone_esc_sent_at_ = -1;
}

void PtyProgram::send(const std::string& bytes) {
    pause_after_esc();
    write_back(bytes.data(), bytes.size(), &master_);
    lone_esc_sent_at_ = !bytes.empty() && bytes.back() == '\033' ? now_ms() : -1;
}

void PtyProgram::send_paced(const std::string& bytes) {
    constexpr std::size_t piece = 64;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        send(bytes.substr(at, piece));
        for (int i = 0; i < 4; ++i)
            pump(0);
    }
}

bool PtyProgram::modes(struct termios& out) const {
    return master_ >= 0 && tcgetattr(master_, &out) == 0;
}

bool PtyProgram::modes_restored() const {
    termios now{};
    if (!modes(now)) return false;
    int master = -1;
    int slave = -1;
    termios fresh{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
    tcgetattr(slave, &fresh);
    close(master);
    close(slave);
    return now.c_iflag == fresh.c_iflag && now.c_oflag == fresh.c_oflag &&
           now.c_lflag == fresh.c_lflag && std::memcmp(now.c_cc, fresh.c_cc, sizeof now.c_cc) == 0;
}

void PtyProgram::read_output(int timeout_ms) {
    if (master_ < 0 || ended_output_) return;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return;
    char buffer[8192];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
        bytes_received_ += got;
        pending_.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
        // The program's side has closed; there is nothing more to read, but the terminal and
        // its modes are still there to look at.
        ended_output_ = true;
    }
}

void PtyProgram::show(std::size_t bytes) {
    if (bytes == 0) return;
    vterm_input_write(vt_, pending_.data(), bytes);
    pending_.erase(0, bytes);
}

void PtyProgram::pump(int timeout_ms) {
    // Output kept back by catch_text comes first.
    if (!pending_.empty()) timeout_ms = 0;
    read_output(timeout_ms);
    show(pending_.size());
}

// What the program has already written is read before every look, so that a screen still
// half drawn on this side never passes for the one the test waits for.
bool PtyProgram::wait_until(const std::function<bool()>& done, int timeout_ms) {
    const long deadline = now_ms() + timeout_ms;
    for (;;) {
        drain();
        if (done()) break;
        const long left = deadline - now_ms();
        if (left <= 0) return false;
        if (master_ < 0 || ended_output_) return done();
        pump(static_cast<int>(left < 20 ? left : 20));
    }
    return true;
}

void PtyProgram::drain() {
    show(pending_.size());
    for (long before = -1; before != bytes_received_ && master_ >= 0 && !ended_output_;) {
        before = bytes_received_;
        pump(0);
    }
}

void PtyProgram::settle(int quiet_ms) {
    pause_after_esc();  // so that a key timed after settling is timed alone
    for (long before = -1; before != bytes_received_ && master_ >= 0 && !ended_output_;) {
        before = bytes_received_;
        const long deadline = now_ms() + quiet_ms;
        while (now_ms() < deadline && before == bytes_received_ && !ended_output_)
            pump(1);
    }
}

bool PtyProgram::wait_for_text(int row, int col, const std::string& expected, int timeout_ms) {
    const int length = static_cast<int>(expected.size());
    return wait_until([&] { return text(row, col, length) == expected; }, timeout_ms);
}

bool PtyProgram::catch_text(int row, int col, const std::string& expected, int timeout_ms) {
    const int length = static_cast<int>(expected.size());
    const long deadline = now_ms() + timeout_ms;
    for (;;) {
        if (text(row, col, length) == expected) return true;
        if (!pending_.empty()) {
            show(1);
            continue;
        }
        const long left = deadline - now_ms();
        if (left <= 0 || master_ < 0 || ended_output_) return false;
        read_output(static_cast<int>(left < 20 ? left : 20));
    }
}

bool PtyProgram::wait_for_screen_text(const std::string& expected, int timeout_ms) {
    return wait_until([&] { return screen_dump().find(expected) != std::string::npos; },
                      timeout_ms);
}

char32_t PtyProgram::ch(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
    return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

bool PtyProgram::bold(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
    return cell.attrs.bold != 0;
}

void PtyProgram::cursor(int& r, int& c) const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    r = pos.row;
    c = pos.col;
}

std::string PtyProgram::row(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c)
        append_utf8(out, ch(r, c));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string PtyProgram::text(int r, int c, int length) const {
    std::string out;
    for (int i = 0; i < length && c + i < cols_; ++i)
        append_utf8(out, ch(r, c + i));
    return out;
}

std::vector<std::string> PtyProgram::screen() const {
    std::vector<std::string> rows;
    for (int r = 0; r < rows_; ++r)
        rows.push_back(row(r));
    return rows;
}

std::string PtyProgram::screen_dump() const {
    std::string out;
    for (const std::string& line : screen())
        out += line + "\n";
    return out;
}

int PtyProgram::wait_exit(int timeout_ms) {
    const long deadline = now_ms() + timeout_ms;
    while (!exited_) {
        int status = 0;
        const pid_t done = wait4(pid_, &status, WNOHANG, &usage_);
        if (done == pid_) {
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (now_ms() > deadline) return -1;
        if (master_ >= 0 && !ended_output_) {
            pump(5);
        } else {
            usleep(2000);
        }
    }
    // Whatever the program wrote last is still on its way.
    for (int i = 0; i < 50 && master_ >= 0 && !ended_output_; ++i)
        pump(5);
    return status_;
}

void PtyProgram::close_terminal() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void PtyProgram::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

RunDir::RunDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skelvane-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

RunDir::~RunDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void RunDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string RunDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void RunDir::use_bundled_bank() const {
    std::filesystem::copy_file(SKELVANE_SOURCE_DIR "/data/question.db", file("question.db"));
}
