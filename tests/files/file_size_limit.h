#pragma once

#include <cstdint>

namespace vorda::test {

// While it lives, any file this process writes stops at `bytes`, as a full
// disk would stop it: writes beyond it fail (EFBIG) instead of raising
// SIGXFSZ. POSIX only.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t saved_;
};

} // namespace vorda::test
