// Saving an unsaved test when the program is told to end, and saying so at the next start.
#include "app/rescue.h"

#include <unistd.h>

#include <vector>

#include "common/file_io.h"
#include "session/session_save.h"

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

}  // namespace

std::string rescue_file_name(int attempt) {
    if (attempt == 0) return "skelvane-rescue.ses";
    return "skelvane-rescue-" + std::to_string(attempt) + ".ses";
}

std::string rescue_test(const TestState& test, const QuestionBank& bank,
                        const std::string& folder) {
    if (!test.answers_unsaved || test.entry_count == 0) return "";
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const std::string name = rescue_file_name(attempt);
        // Only names that no file has, the side file's included: never over a file, whoever
        // made it.
        const WriteOutcome saved =
            save_session_files(in_folder(folder, name).c_str(), test, bank, false);
        if (saved == WriteResult::exists) continue;
        if (saved != WriteResult::written) return "";
        const std::string note = name + "\n";
        write_file_atomically(in_folder(folder, NOTE).c_str(),
                              std::vector<std::uint8_t>(note.begin(), note.end()));
        return name;
    }
    return "";
}

std::string take_rescue_notice(const std::string& folder) {
    const std::string note = in_folder(folder, NOTE);
    std::string name = read_small_file(note.c_str(), MAX_NOTE).value_or("");
    // Gone after one start, whatever it held: the notice is said once.
    unlink(note.c_str());
    if (const std::size_t end = name.find('\n'); end != std::string::npos) name.resize(end);
    if (!is_rescue_file_name(name) || access(in_folder(folder, name).c_str(), F_OK) != 0) return "";
    return "A test was rescued as " + name + "; press L to load it.";
}
