// The whole program driven in-process by the fuzz input as keys, from the intro to the end of
// input or a quit, with the test's rules checked before every key read.
//
// Saved sessions land in a fresh scratch directory made the working directory for each input.
// Every byte that could reach the program as a '/' or a '.' is turned into '_' first, so a
// typed name can only ever be a plain name in that directory: no path, and never "." or "..".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/start_up.h"
#include "fuzz_check.h"
#include "memory_tmpdir.h"
#include "session/question_list.h"
#include "session/session_format.h"
#include "support/test_program.h"
#include "test_invariants.h"

namespace {

// 63 questions in the default working set (a default test takes 60), a few outside it, one
// answered by any choice, and texts that wrap, use code page 437 bytes or hold control bytes,
// which the page shows as glyphs.
std::string bank_bytes() {
    std::vector<std::string> lines = simple_bank_lines(61);
    lines.push_back("3061|X|Any answer will do?|One|Two|Three|Comment|First|Second");
    lines.push_back("3062|C|Tab\there, Esc\x1b[2J, bell\x07?|\x01|\x08\x08|\x7f|\x0c|\x1f|\x18");
    for (const std::string& line : simple_bank_lines(4, 5000))
        lines.push_back(line);
    lines.push_back("5004|b|" + std::string(590, 'w') + "|" + std::string(190, 'a') +
                    "|\xb0\xb1\xb2 \xc9\xcd\xbb|c|" + std::string(150, 'm') + " end|x|y");
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

// The terminal reads all eight bits of a key and a typed line takes only printable ASCII, so
// the bytes '/' and '.' themselves are the only way to either.
std::string safe_keys(const std::uint8_t* data, std::size_t size) {
    std::string keys(reinterpret_cast<const char*>(data), size);
    for (char& key : keys) {
        if (key == '/' || key == '.') key = '_';
    }
    return keys;
}

// A cue that returns with a tone still sounding would leave the console beeping at the user.
void check_speaker_silent(RecordingSpeaker& speaker, bool& sounding) {
    for (const std::string& event : speaker.events) {
        if (event.rfind("tone", 0) == 0) sounding = true;
        if (event == "silence") sounding = false;
    }
    speaker.events.clear();
    FUZZ_CHECK(!sounding, "a tone is still sounding while the program waits for a key");
}

// A session's side file of question numbers: beside its session, and one the program wrote.
bool is_side_file(const ScratchDir& dir, const std::string& name) {
    const std::string session = name.substr(0, name.find('.'));
    return name == question_list_name(session) &&
           std::filesystem::is_regular_file(dir.path() / session) &&
           parse_question_list(dir.read(name)).has_value();
}

// Whatever the keys did, the scratch directory holds only sessions the loader would accept,
// under typed names, with their side files. Typed names never hold a '.', so any other name
// with one is a save's temporary file left over.
void check_saved_files(const ScratchDir& dir, int question_total) {
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = file.path().filename().string();
        if (name.find('.') != std::string::npos) {
            FUZZ_CHECK(is_side_file(dir, name), "a save left its temporary file %s", name.c_str());
            continue;
        }
        FUZZ_CHECK(file.is_regular_file(), "%s is not a plain file", name.c_str());
        const std::string bytes = dir.read(name);
        const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
        FUZZ_CHECK(bytes.size() >= 2 && session_size_fits(read_int16(raw), bytes.size()),
                   "%s holds %zu bytes, not a whole session", name.c_str(), bytes.size());
        Session session;
        session.current = read_int16(raw + 2);
        decode_entries(raw + SESSION_HEADER_SIZE, read_int16(raw), session);
        FUZZ_CHECK(session_is_valid(session, question_total), "%s is not a valid session",
                   name.c_str());
    }
}

struct Fixture {
    std::filesystem::path home = std::filesystem::current_path();
    ScratchDir bank_dir;
    std::string database;

    Fixture() {
        bank_dir.write("question.db", bank_bytes());
        database = bank_dir.file("question.db");
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prefer_memory_tmpdir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    std::srand(1);  // the same draws for the same keys
    TestProgram t(safe_keys(data, size));
    FUZZ_CHECK(chdir(t.dir.path().c_str()) == 0, "cannot enter the scratch directory");
    Program& p = t.p();
    p.database_name = fixture.database.c_str();
    bool sounding = false;
    t.term().set_key_hook([&] {
        check_test_state(p);
        check_speaker_silent(t.speaker(), sounding);
    });
    const int status = run_program(p);
    FUZZ_CHECK(status == 0 || status == 1, "the program ended with status %d", status);
    check_test_state(p);
    check_speaker_silent(t.speaker(), sounding);
    check_saved_files(t.dir, p.bank.question_total);
    FUZZ_CHECK(chdir(fixture.home.c_str()) == 0, "cannot leave the scratch directory");
    return 0;
}
