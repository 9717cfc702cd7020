#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/file_handle.h"

namespace {

// Moves all `length` bytes through `transfer` (read or write), which may take them in pieces;
// false when it fails or moves nothing before the end.
template <typename Byte, typename Transfer>
bool transfer_all(Transfer transfer, Byte* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t done = transfer(bytes, length);
        if (done < 0 && errno == EINTR) continue;
        if (done == 0) errno = ENOSPC;  // a write that takes nothing has run out of room
        if (done <= 0) return false;
        bytes += done;
        length -= static_cast<std::size_t>(done);
    }
    return true;
}

std::string directory_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The rename is on disk only once the directory is.
void sync_directory(const std::string& name) {
    const UniqueFd dir(open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY));
    if (dir) fsync(dir.get());
}

// A new content written beside its file and on the disk, waiting to take the file's name. The
// temporary file goes when this does, unless it took the name.
class PendingFile {
public:
    explicit PendingFile(const std::string& name)
        : name_(name), temporary_(name + ".saving-XXXXXX") {}  // named for what it is
    ~PendingFile() {
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }
    PendingFile(PendingFile&& other) noexcept
        : name_(std::move(other.name_)), temporary_(std::move(other.temporary_)) {
        other.temporary_.clear();
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile& operator=(PendingFile&&) = delete;

    WriteOutcome write(const std::vector<std::uint8_t>& bytes);
    // Gives the content its name; without `replace`, only a name that does not exist yet.
    bool take_name(bool replace);
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::string temporary_;  // empty once there is none to remove
};

WriteOutcome failure(WriteResult result) {
    return {result, errno};
}

WriteOutcome PendingFile::write(const std::vector<std::uint8_t>& bytes) {
    UniqueFd fd(mkstemp(temporary_.data()));
    if (!fd) {
        const WriteOutcome failed = failure(WriteResult::cannot_create);
        temporary_.clear();
        return failed;
    }
    // mkstemp creates the file for its owner only; a saved file is as readable as any other.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd.get(), 0666 & ~mask) != 0) return failure(WriteResult::write_failed);
    const auto put = [&fd](const std::uint8_t* at, std::size_t n) {
        return ::write(fd.get(), at, n);
    };
    if (!transfer_all(put, bytes.data(), bytes.size()) || fsync(fd.get()) != 0 || !fd.close())
        return failure(WriteResult::write_failed);
    return {};
}

bool PendingFile::take_name(bool replace) {
    if (replace) {
        if (rename(temporary_.c_str(), name_.c_str()) != 0) return false;
    } else if (link(temporary_.c_str(), name_.c_str()) != 0) {
        return false;  // a link never takes a name that exists
    } else {
        unlink(temporary_.c_str());
    }
    temporary_.clear();
    return true;
}

}  // namespace

bool read_exactly(int fd, std::uint8_t* bytes, std::size_t length) {
    return transfer_all([fd](std::uint8_t* at, std::size_t n) { return read(fd, at, n); }, bytes,
                        length);
}

WriteOutcome write_files_atomically(const std::vector<FileContent>& files, bool replace) {
    std::vector<PendingFile> pending;
    pending.reserve(files.size());
    for (const FileContent& file : files) {
        if (!replace && access(file.name.c_str(), F_OK) == 0) return {WriteResult::exists, EEXIST};
        pending.emplace_back(file.name);
        const WriteOutcome written = pending.back().write(file.bytes);
        if (written.result != WriteResult::written) return written;
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].take_name(replace)) continue;
        const WriteOutcome failed =
            failure(errno == EEXIST ? WriteResult::exists : WriteResult::write_failed);
        // Names newly made are given back; a name replaced already cannot be.
        for (std::size_t j = 0; !replace && j < i; ++j)
            unlink(pending[j].name().c_str());
        return failed;
    }
    for (const PendingFile& file : pending)
        sync_directory(file.name());
    return {};
}

WriteOutcome write_file_atomically(const char* name, const std::vector<std::uint8_t>& bytes) {
    return write_files_atomically({{name, bytes}});
}

std::optional<std::string> read_small_file(const char* name, std::size_t most) {
    const UniqueFd fd(open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) > most) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    if (!read_exactly(fd.get(), bytes, text.size())) return std::nullopt;
    return text;
}
