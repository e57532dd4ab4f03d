#include "platform/store/LocalStore.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/RegularFile.hpp"
#include "platform/store/DamagedCopies.hpp"
#include "platform/store/FiniteNumbers.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The environment is read once, at the first use; later changes to it have no effect here.
std::string& directorySlot() {
    static std::string dir = LocalStore::defaultDirectory();
    return dir;
}

LocalStore::Writer& writerSlot() {
    static LocalStore::Writer writer;
    return writer;
}

std::string homeDirectory() {
    // An empty HOME counts as unset; the password database comes next, then the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

std::map<std::string, std::shared_ptr<LocalStore>>& LocalStore::opened() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}

bool LocalStore::isValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // The unsigned type matters: isalnum is undefined for negative char values.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-')) return false;
    return true;
}

// Callers asking for the same name share one object, and so see each other's unsaved changes,
// until the directory changes.
std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    if (!isValidName(name)) return nullptr;
    auto& stores = opened();
    auto it = stores.find(name);
    if (it != stores.end()) return it->second;
    auto store = std::make_shared<LocalStore>(name);
    store->read();
    // Cached even when the file was unusable, so a refusal to write holds for later callers as
    // well.
    stores[name] = store;
    return store;
}

std::string LocalStore::defaultDirectory() {
    // The XDG rules ask for an absolute path; a relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.local/share";
    return base + "/velmora";
}

void LocalStore::setDirectory(const std::string& dir) {
    // Kept absolute, so that messages name the one place meant whatever the current directory.
    std::error_code ec;
    const fs::path absolute = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    const std::string chosen = ec || dir.empty() ? dir : absolute.lexically_normal().string();
    // Setting the same place again keeps the opened stores and their unsaved data.
    if (chosen == directorySlot()) return;
    directorySlot() = chosen;
    // Callers may still hold a dropped store; its path() then points into the new directory.
    opened().clear();
}

std::string LocalStore::directory() { return directorySlot(); }

void LocalStore::setWriter(Writer writer) { writerSlot() = std::move(writer); }

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::string LocalStore::path() const { return directory() + "/" + name_ + ".json"; }

void LocalStore::read() {
    const std::string file = path();
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0) {
        // Missing is a new store (perhaps its first save was cut short); anything else exists
        // but can't be reached: never write over it.
        if (errno == ENOENT) removeLeftovers();
        else refuseWrites(std::string("can't be looked at (") + std::strerror(errno) + ")");
        return;
    }
    std::string why;
    if (S_ISLNK(link.st_mode) && writeTarget(why).empty()) {
        refuseWrites(why);
        return;
    }
    removeLeftovers();
    RegularFile::Problem problem = RegularFile::Problem::None;
    std::optional<std::string> text = RegularFile::read(file, MAX_BYTES, why, &problem);
    if (!text) {
        // A file that can't be reached (no permission, an I/O error) may hold all the player's
        // progress: it stays where it is, untouched, until it can be read again.
        if (problem == RegularFile::Problem::Unreachable) refuseWrites("can't be read (" + why + ")");
        else setAside(why);
        return;
    }
    const std::string original = *text;
    FiniteNumbers::clampOverflows(*text);
    // The parser itself keeps its own stack, but writing a value out recurses once per level.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                      nlohmann::json&) {
        if (depth <= MAX_DEPTH) return true;
        tooDeep = true;
        return false;
    };
    nlohmann::json parsed = nlohmann::json::parse(*text, limitDepth, /*allow_exceptions*/ false);
    if (tooDeep) {
        setAside("is nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
        return;
    }
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAside("is damaged");
        return;
    }
    // The parser ends at a NUL byte; whatever follows would be lost by the next save, so the
    // file is kept whole first. (A NUL can't stand inside valid JSON, so one here ends it.)
    if (original.find('\0') != std::string::npos && !keepCopy(original)) return;
    data_ = std::move(parsed);
}

void LocalStore::setAside(const std::string& why) {
    const std::string file = path();
    const std::string aside = DamagedCopies(file).moveAside();
    if (aside.empty()) {
        refuseWrites(why + " and can't be kept aside (" + std::strerror(errno) + ")");
        return;
    }
    damagedCopy_ = aside;
    std::fprintf(stderr, "Local store %s (%s) %s; kept aside as %s\n", name_.c_str(), file.c_str(), why.c_str(),
                 aside.c_str());
}

bool LocalStore::keepCopy(const std::string& bytes) {
    const std::string file = path();
    const std::string aside = DamagedCopies(file).copyAside(bytes);
    if (aside.empty()) {
        refuseWrites(std::string("has bytes after its end that can't be kept aside (") + std::strerror(errno) + ")");
        return false;
    }
    damagedCopy_ = aside;
    std::fprintf(stderr, "Local store %s (%s) has bytes after its end; what comes before is loaded, the whole file kept as %s\n",
                 name_.c_str(), file.c_str(), aside.c_str());
    return true;
}

// A non-empty reason is the flag that flush() checks. Nothing clears it, so it lasts as long as
// this object.
void LocalStore::refuseWrites(const std::string& why) {
    writeRefused_ = why;
    std::fprintf(stderr, "Local store %s (%s) %s; it won't be written\n", name_.c_str(), path().c_str(), why.c_str());
}

std::string LocalStore::writeTarget(std::string& why) const {
    const std::string file = path();
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return file;
    std::error_code ec;
    // canonical follows the whole chain of links and needs the end to exist, so a dangling link or
    // a loop sets ec.
    const fs::path target = fs::canonical(file, ec);
    if (ec) {
        why = "is a symbolic link that can't be followed (" + ec.message() + ")";
        return {};
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "is a symbolic link to " + target.string() + ", which is not a regular file";
        return {};
    }
    return target.string();
}

void LocalStore::removeLeftovers() const {
    std::string why;
    const std::string target = writeTarget(why);
    if (!target.empty()) AtomicFile::removeLeftovers(target);
}

// Returns false so that flush() can report and leave in one statement; data_ is untouched, and a
// later flush can try again.
bool LocalStore::fail(const std::string& why) {
    lastError_ = why;
    std::fprintf(stderr, "Local store %s could not be saved to %s: %s\n", name_.c_str(), path().c_str(), why.c_str());
    return false;
}

bool LocalStore::flush() {
    lastError_.clear();
    if (!writeRefused_.empty()) return fail("it " + writeRefused_);
    const std::string dir = directory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("can't make the folder " + dir + " (" + ec.message() + ")");
    std::string why;
    const std::string target = writeTarget(why);
    if (target.empty()) return fail("it " + why);
    // Text that isn't valid UTF-8 is written with replacement characters rather than failing.
    // Indented for a person to read, unless only the compact form fits under the limit (a
    // store read compact must be written back, however large it is).
    constexpr auto REPLACE = nlohmann::json::error_handler_t::replace;
    std::string bytes = data_.dump(1, ' ', false, REPLACE) + "\n";
    if (bytes.size() > MAX_BYTES) bytes = data_.dump(-1, ' ', false, REPLACE) + "\n";
    // Never write what the next start would refuse to read.
    if (bytes.size() > MAX_BYTES) return fail("it would be larger than the limit of " + RegularFile::describeSize(MAX_BYTES));
    if (!AtomicFile::replace(target, bytes, why, writerSlot())) return fail(why);
    return true;
}

// The store in memory is emptied even when the write fails.
bool LocalStore::clear() {
    data_ = nlohmann::json::object();
    return flush();
}

} // namespace platform
