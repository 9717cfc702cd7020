// Saving an unsaved test when the program is told to end, and saying so at the next start.
#include "app/rescue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/file_handle.h"
#include "common/file_io.h"
#include "exam/test_state.h"
#include "session/session_file.h"

namespace {

// The start looks for this note rather than for rescue files, which stay until the user
// removes them: the note says a rescue happened since the last start, and which file it made.
constexpr const char* NOTE = ".skelvane-rescued";
constexpr int MAX_ATTEMPTS = 1000;
constexpr std::size_t MAX_NOTE = 64;

std::string in_folder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

bool is_rescue_file_name(const std::string& name) {
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        if (name == rescue_file_name(attempt)) return true;
    }
    return false;
}

// The note's one line, read without waiting should the name be a FIFO.
std::string read_note(const std::string& path) {
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    char text[MAX_NOTE + 1];
    const ssize_t length = read(fd.get(), text, MAX_NOTE);
    if (length <= 0) return "";
    std::string line(text, static_cast<std::size_t>(length));
    if (const std::size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
    return line;
}

}  // namespace

std::string rescue_file_name(int attempt) {
    if (attempt == 0) return "skelvane-rescue.ses";
    return "skelvane-rescue-" + std::to_string(attempt) + ".ses";
}

std::string rescue_test(const TestState& test, const std::string& folder) {
    if (!test.answers_unsaved || test.entry_count == 0) return "";
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const std::string name = rescue_file_name(attempt);
        const std::string path = in_folder(folder, name);
        // The name is taken first, so that the save replaces only this empty file of our own
        // and never a file that was there, whoever made it.
        UniqueFd taken(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!taken) {
            if (errno == EEXIST) continue;
            return "";
        }
        taken.close();
        if (write_session(test, path.c_str()) != WriteResult::written) {
            unlink(path.c_str());
            return "";
        }
        const std::string note = name + "\n";
        write_file_atomically(in_folder(folder, NOTE).c_str(),
                              std::vector<std::uint8_t>(note.begin(), note.end()));
        return name;
    }
    return "";
}

std::string take_rescue_notice(const std::string& folder) {
    const std::string note = in_folder(folder, NOTE);
    const std::string name = read_note(note);
    // Gone after one start, whatever it held: the notice is said once.
    unlink(note.c_str());
    if (!is_rescue_file_name(name) || access(in_folder(folder, name).c_str(), F_OK) != 0) return "";
    return "A test was rescued as " + name + "; press L to load it.";
}
