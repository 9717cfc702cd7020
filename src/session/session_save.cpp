#include "session/session_save.h"

#include <sys/stat.h>

#include <string>

#include "bank/bank_fingerprint.h"
#include "common/file_identity.h"
#include "common/fnv1a.h"
#include "exam/question_of.h"
#include "session/question_list.h"
#include "session/session_format.h"

namespace {

// The name the next start looks for first, in the current folder.
constexpr const char* DATABASE_NAME = "question.db";

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

// The name, split at its last slash.
std::pair<std::string, std::string> folder_and_file(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return {".", name};
    return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

bool takes_bank(const std::string& name, const QuestionBank& bank) {
    const std::optional<FileIdentity> file = identity_of(name.c_str());
    if (file && (file == bank.database_identity || file == identity_of(DATABASE_NAME))) return true;
    // The file need not exist yet: question.db in the current folder, by any path to it.
    const auto [folder, base] = folder_and_file(name);
    const std::optional<FileIdentity> where = identity_of(folder.c_str());
    return base == DATABASE_NAME && where && where == identity_of(".");
}

}  // namespace

WriteOutcome save_session_files(const char* name, const TestState& test, const QuestionBank& bank,
                                bool replace) {
    const std::vector<std::uint8_t> session = encode_session(test);
    QuestionList list{bank_fingerprint(bank), fnv1a(session.data(), session.size()), {}};
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        list.numbers.push_back(question_of(bank, test.entries[i].record).number);
    }
    return write_files_atomically(
        {{question_list_name(name), bytes_of(encode_question_list(list))}, {name, session}},
        replace);
}

bool save_would_take_bank(const char* name, const QuestionBank& bank) {
    return takes_bank(name, bank) || takes_bank(question_list_name(name), bank);
}
