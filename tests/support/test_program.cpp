#include "support/test_program.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/loading_screen.h"

namespace {

std::string trim_right(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::FILE* file_with(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) throw std::runtime_error("tmpfile");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// Curses reads an Esc as Esc only when more input follows it.
std::string with_end(const std::string& keys) {
    return !keys.empty() && keys.back() == '\033' ? keys + key_text::script_end : keys;
}

}  // namespace

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skelvane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string ScratchDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TestProgram::TestProgram(const std::string& keys, int rows, int cols)
    : in_((setenv("LC_ALL", "C.UTF-8", 1), file_with(with_end(keys)))),
      out_(std::fopen("/dev/null", "w")),
      terminal_(in_, out_, rows, cols),
      program_(terminal_, speaker_) {
    if (terminal_.open() != Terminal::OpenResult::ok) throw std::runtime_error("test terminal");
    program_.database_name = nullptr;
}

TestProgram::~TestProgram() {
    terminal_.close();
    std::fclose(in_);
    std::fclose(out_);
}

std::string TestProgram::row(int r) const {
    return terminal_.row_text(r);
}

std::string TestProgram::text(int r, int c, int length) const {
    std::string result;
    for (int i = 0; i < length; ++i) {
        const char32_t ch = terminal_.cell(r, c + i).ch;
        result += ch < 128 ? static_cast<char>(ch) : '?';
    }
    return result;
}

std::vector<std::string> TestProgram::screen() const {
    std::vector<std::string> rows;
    for (int r = 0; r < terminal_.rows(); ++r)
        rows.push_back(trim_right(row(r)));
    return rows;
}

std::vector<std::string> simple_bank_lines(int count, int first_number) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const int number = first_number + i;
        const char letter = static_cast<char>('A' + i % 3);
        lines.push_back(std::to_string(number) + "|" + letter + "|Question " +
                        std::to_string(number) + "?|Answer A|Answer B|Answer C|Comment " +
                        std::to_string(number) + "|First wrong|Second wrong");
    }
    return lines;
}

void TestProgram::write_database(const std::string& bytes) {
    dir.write("question.db", bytes);
    database_name_ = dir.file("question.db");
    program_.database_name = database_name_.c_str();
}

void TestProgram::load_bank(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    write_database(bytes);
    // Without the final count and its key wait, so the scripted keys are left for the test.
    read_question_database(program_);
}

void TestProgram::load_simple_bank(int count) {
    load_bank(simple_bank_lines(count));
}
