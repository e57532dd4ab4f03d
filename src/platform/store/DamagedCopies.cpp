/*
 * Sets a store file aside under a numbered name and thins out the older copies. The numbers are
 * read from the folder's own listing on every call, so no counter is kept between calls or runs.
 * moveAside() renames the file and copyAside() writes given bytes; both take their name from
 * nextName() and call prune() only after they succeed, so a failed attempt costs no older copy.
 */
#include "platform/store/DamagedCopies.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The copy's number when `leaf` is <stem>.damaged-<n> with n a plain positive number.
std::optional<unsigned long long> copyNumber(const std::string& leaf, const std::string& prefix) {
    if (leaf.size() <= prefix.size() || leaf.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string digits = leaf.substr(prefix.size());
    // Eighteen digits fit an unsigned long long with room for the next number. Refusing a leading
    // zero gives each number one spelling, so 07 is not taken for 7.
    if (digits.size() > 18 || digits[0] == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoull(digits);
}

// The copies there are, by number (oldest first).
std::map<unsigned long long, fs::path> existingCopies(const fs::path& file) {
    // A folder that can't be opened leaves this empty, and nextName() then answers 1.
    std::map<unsigned long long, fs::path> copies;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
        if (auto n = copyNumber(entry.path().filename().string(), prefix)) copies[*n] = entry.path();
    return copies;
}

bool writeNew(const std::string& path, const std::string& bytes) {
    // O_EXCL makes the call fail when the name is taken, so an earlier copy is never overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        // unlink may change errno, which copyAside()'s caller reads for the reason.
        const int why = errno;
        ::unlink(path.c_str());
        errno = why;
        return false;
    }
    return true;
}

} // namespace

std::string DamagedCopies::nextName() const {
    const auto copies = existingCopies(file_);
    // Gaps are not refilled: with copies 3 and 5 the next is 6.
    const unsigned long long next = copies.empty() ? 1 : copies.rbegin()->first + 1;
    return file_ + ".damaged-" + std::to_string(next);
}

void DamagedCopies::prune() const {
    auto copies = existingCopies(file_);
    while (copies.size() > static_cast<size_t>(KEPT)) {
        struct stat st {};
        const fs::path& oldest = copies.begin()->second;
        // Only files are ever made under these names; anything else is not ours to remove.
        if (::lstat(oldest.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(oldest.c_str());
        // Dropped from the map even when nothing was removed, or the loop would not end.
        copies.erase(copies.begin());
    }
}

std::string DamagedCopies::moveAside() const {
    const std::string aside = nextName();
    struct stat st {};
    // rename would silently replace an existing file. lstat also counts a dangling link as a taken
    // name.
    if (::lstat(aside.c_str(), &st) == 0) {
        errno = EEXIST;
        return {};
    }
    if (std::rename(file_.c_str(), aside.c_str()) != 0) return {};
    prune();
    return aside;
}

std::string DamagedCopies::copyAside(const std::string& bytes) const {
    const std::string aside = nextName();
    if (!writeNew(aside, bytes)) return {};
    prune();
    return aside;
}

} // namespace platform
