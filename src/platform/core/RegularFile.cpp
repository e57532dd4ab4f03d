/*
 * Opens and reads files under a size cap, refusing whatever is not a regular file. open() does the
 * checks on the descriptor and hands it over as a FILE that closes itself; read() goes through
 * open() and then counts the bytes again as they arrive. Each failure sets both the text in `why`
 * and, if the caller asked for it, the kind in `problem`.
 */
#include "platform/core/RegularFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

RegularFile::Opener& openerSlot() {
    static RegularFile::Opener opener = nullptr;
    return opener;
}

void setProblem(RegularFile::Problem* out, RegularFile::Problem problem) {
    if (out) *out = problem;
}

} // namespace

void RegularFile::setOpener(Opener opener) { openerSlot() = opener; }

std::string RegularFile::describeSize(std::size_t bytes) {
    constexpr std::size_t KB = 1024, MB = 1024 * 1024;
    // A unit is used only when it divides the size exactly, so the text is never rounded: 1572864
    // bytes gives "1536 KB", and 1500 gives "1500 bytes".
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= KB && bytes % KB == 0) return std::to_string(bytes / KB) + " KB";
    return std::to_string(bytes) + " bytes";
}

FilePtr RegularFile::open(const std::string& path, std::size_t maxBytes, std::string& why, Problem* problem) {
    // Reset first, so a variable reused from an earlier failure reads None after a success.
    setProblem(problem, Problem::None);
    if (path.empty()) {
        why = "no file named";
        setProblem(problem, Problem::Unreachable);
        return nullptr;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = openerSlot() ? openerSlot()(path.c_str(), flags) : ::open(path.c_str(), flags);
    if (fd < 0) {
        why = std::strerror(errno);
        setProblem(problem, Problem::Unreachable);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        setProblem(problem, Problem::Unreachable);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        setProblem(problem, Problem::NotRegular);
        return nullptr;
    }
    // A file of exactly `maxBytes` passes. The sign is tested before the cast, which would turn a
    // negative size into a huge one.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        why = "is larger than the limit of " + describeSize(maxBytes);
        setProblem(problem, Problem::TooLarge);
        return nullptr;
    }
    // Regular files never block, so the descriptor goes back to plain blocking reads.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    // On success the FILE owns the descriptor and closes it; on failure it still belongs to this
    // function, which has to close it.
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
        setProblem(problem, Problem::Unreachable);
        return nullptr;
    }
    return FilePtr(f);
}

std::optional<std::string> RegularFile::read(const std::string& path, std::size_t maxBytes, std::string& why,
                                             Problem* problem) {
    FilePtr file = open(path, maxBytes, why, problem);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got > 0) {
            // The size seen by open() may be out of date by now, so the cap is tested before each
            // append. With a cap of 100000, a first chunk of 65536 fits, but 40000 more would make
            // 105536 and the read is refused.
            if (bytes.size() + got > maxBytes) {
                why = "is larger than the limit of " + describeSize(maxBytes);
                setProblem(problem, Problem::TooLarge);
                return std::nullopt;
            }
            bytes.append(chunk, got);
        }
        // fread comes up short only at the end of the file or on an error, and ferror() below
        // tells which. A file of exactly 65536 bytes takes a second round that gets 0.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        why = std::string("could not be read (") + std::strerror(errno) + ")";
        setProblem(problem, Problem::Unreachable);
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
