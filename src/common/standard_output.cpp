#include "common/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool standard_output_written(const char* program) {
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return true;
    // When the flush went through, a write before it failed, and its reason is still in errno
    // unless a later call replaced it: the best there is.
    const int error = errno;
    std::fprintf(stderr, "%s: error writing standard output: %s\n", program,
                 error != 0 ? std::strerror(error) : "write error");
    return false;
}
