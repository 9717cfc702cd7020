#pragma once
// Reading and writing whole files: exact reads, small whole files, and replacing files all at
// once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class WriteResult { written, cannot_create, write_failed, exists };

struct WriteOutcome {
    WriteResult result = WriteResult::written;
    int error = 0;  // the errno of what failed
    bool operator==(WriteResult r) const { return result == r; }
};

struct FileContent {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Puts every file of `files` in place all at once: each new content goes to a temporary file
// beside its name (NAME.saving-XXXXXX) and reaches the disk, and only when all of them have do
// they take their names, in the order given. On any failure before that no file is touched and
// every temporary file is removed. With `replace` false a name that exists is never taken over:
// the result is `exists` and nothing is written.
WriteOutcome write_files_atomically(const std::vector<FileContent>& files, bool replace = true);

// The same for one file.
WriteOutcome write_file_atomically(const char* name, const std::vector<std::uint8_t>& bytes);

// Reads exactly `length` bytes; false when the file ends or fails first.
bool read_exactly(int fd, std::uint8_t* bytes, std::size_t length);

// The whole of a regular file of at most `most` bytes; none when there is no such file, it is
// larger, or it cannot be read. Never waits, should the name lead to a FIFO.
std::optional<std::string> read_small_file(const char* name, std::size_t most);
