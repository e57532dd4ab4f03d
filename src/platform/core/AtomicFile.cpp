/*
 * Replaces a file by filling a temporary, flushing it and renaming it into place, and clears away
 * temporaries left by dead processes. The two public calls share the temporary's name: replace()
 * builds it from temporaryPrefix(), the process id and a counter, and removeLeftovers() takes it
 * apart with writerOf(), so a change of format has to be made on both sides. The temporary sits in
 * the target's own folder because a rename can't cross file systems.
 */
#include "platform/core/AtomicFile.hpp"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Loops because a write may take fewer bytes than offered: if 4 of 10 are accepted, the other 6
// are offered next from offset 4. A call that takes nothing counts as a failure, since retrying it
// could spin for ever.
bool writeAll(int fd, const std::string& bytes, const AtomicFile::Writer& writer) {
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t left = bytes.size() - done;
        const ssize_t n = writer ? writer(fd, bytes.data() + done, left) : ::write(fd, bytes.data() + done, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return; // the rename itself has happened; this only hastens it to the disk
    ::fsync(fd);
    ::close(fd);
}

std::string temporaryPrefix(const fs::path& target) {
    std::string prefix(".");
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// The process that wrote the temporary file `leaf`, or none when `leaf` is not one of ours.
std::optional<long> writerOf(const std::string& leaf, const std::string& prefix) {
    if (leaf.size() <= prefix.size() || leaf.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const char* rest = leaf.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(rest, &end, 10);
    // strtol alone would accept leading spaces or a sign, hence the digit test on the first
    // character. With the prefix ".save.tmp-", ".save.tmp-412-7" gives 412, while
    // ".save.tmp-+412-7" and ".save.tmp-412" are refused.
    if (end == rest || *end != '-' || errno != 0 || pid <= 0 || !std::isdigit(static_cast<unsigned char>(rest[0])))
        return std::nullopt;
    const char* counter = end + 1;
    if (*counter == '\0') return std::nullopt;
    for (const char* c = counter; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return std::nullopt;
    return pid;
}

} // namespace

bool AtomicFile::replace(const std::string& target, const std::string& bytes, std::string& why, const Writer& writer) {
    const fs::path targetPath(target);
    const std::string dir = targetPath.parent_path().empty() ? std::string(".") : targetPath.parent_path().string();
    static std::atomic<unsigned> counter = 0; // files are replaced from more than one thread
    const std::string temp =
        dir + "/" + temporaryPrefix(targetPath) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "can't create a file in " + dir + " (" + std::strerror(errno) + ")";
        return false;
    }
    errno = 0;
    // The flush has to come before the rename, or a crash could leave the target's name on content
    // that never reached the disk.
    const bool written = writeAll(fd, bytes, writer) && ::fsync(fd) == 0;
    // Kept now because close() and unlink() may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        why = std::string("can't write it (") + (writeErrno ? std::strerror(writeErrno) : "nothing was written") + ")";
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        why = std::string("can't replace it (") + std::strerror(renameErrno) + ")";
        return false;
    }
    syncDirectory(dir);
    return true;
}

// This process's own id counts as a finished writer, as ids are reused between runs, so this must
// not overlap a replace() of the same target in this process.
void AtomicFile::removeLeftovers(const std::string& target) {
    const fs::path targetPath(target);
    const std::string prefix = temporaryPrefix(targetPath);
    const fs::path dir = targetPath.parent_path().empty() ? fs::path(".") : targetPath.parent_path();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::optional<long> pid = writerOf(entry.path().filename().string(), prefix);
        if (!pid) continue;
        // A file whose process still runs may be another copy of the game saving right now.
        const bool gone = *pid == ::getpid() || (::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH);
        struct stat st {};
        // lstat() doesn't follow links, so a symbolic link with a matching name is left alone.
        if (!gone || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        ::unlink(entry.path().c_str());
    }
}

} // namespace platform
