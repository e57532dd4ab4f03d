/*
 * Opens files under a size cap and reads them whole, refusing what is not a regular file. open()
 * checks type and size on the descriptor before wrapping it in a FILE, and read() builds on it,
 * counting the bytes again as they arrive. Failures come back as null or an empty optional with
 * the reason in why, which is left untouched on success.
 */
#include "platform/core/RegularFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string RegularFile::describeSize(std::size_t bytes) {
    // Picks the largest unit that divides exactly, so nothing is rounded: 4194304 gives "4 MB",
    // 1572864 gives "1536 KB" and 1500 gives "1500 bytes".
    constexpr std::size_t KB = 1024, MB = 1024 * 1024;
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= KB && bytes % KB == 0) return std::to_string(bytes / KB) + " KB";
    return std::to_string(bytes) + " bytes";
}

FilePtr RegularFile::open(const std::string& path, std::size_t maxBytes, std::string& why) {
    if (path.empty()) {
        why = "no file named";
        return nullptr;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    // Zeroed so that a failed fstat leaves no folder bit to see and the reason falls to "is not a
    // regular file".
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return nullptr;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        why = "is larger than the limit of " + describeSize(maxBytes);
        return nullptr;
    }
    // Regular files never block, so the descriptor goes back to plain blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return FilePtr(f);
}

std::optional<std::string> RegularFile::read(const std::string& path, std::size_t maxBytes, std::string& why) {
    FilePtr file = open(path, maxBytes, why);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got > 0) {
            if (bytes.size() + got > maxBytes) {
                why = "is larger than the limit of " + describeSize(maxBytes);
                return std::nullopt;
            }
            bytes.append(chunk, got);
        }
        // A short fread means end of file or an error, which ferror tells apart below.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        why = "could not be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
