#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Files named from outside (saves, scripts, libraries) are read only when they are regular files:
// a FIFO would block for ever and a device such as /dev/zero never ends. The checks are made on
// the opened descriptor, so a file swapped between the check and the read is caught too.
class RegularFile {
public:
    // Why a file was not read: what it is (not a regular file, too large), or that it could not
    // be reached at all (no permission, an I/O error...), which says nothing of its content.
    enum class Problem { None, Unreachable, NotRegular, TooLarge };

    // Opens `path` (symbolic links followed) for reading without ever blocking on the open.
    // Null, with `why` set to a short reason (and `problem` to its kind, when given), when it
    // cannot be opened or is not a regular file, or when it is larger than `maxBytes`.
    static FilePtr open(const std::string& path, std::size_t maxBytes, std::string& why, Problem* problem = nullptr);
    // The whole file, if it is a regular file of at most `maxBytes` bytes (a file that grows past
    // the cap while it is read is refused as well).
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes, std::string& why,
                                           Problem* problem = nullptr);
    // The open(2) used to open files; tests put a failing one in to act out a file that can't be
    // reached. Null restores the real one.
    using Opener = int (*)(const char* path, int flags);
    static void setOpener(Opener opener);
    // "4 MB", "512 KB" or "100 bytes": a cap as a message shows it.
    static std::string describeSize(std::size_t bytes);
};

} // namespace platform
