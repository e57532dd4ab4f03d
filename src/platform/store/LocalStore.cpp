#include "platform/store/LocalStore.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string& directorySlot() {
    static std::string dir = LocalStore::defaultDirectory();
    return dir;
}

LocalStore::Writer& writerSlot() {
    static LocalStore::Writer writer;
    return writer;
}

ssize_t writeSome(int fd, const void* data, size_t size) {
    const auto& custom = writerSlot();
    return custom ? custom(fd, data, size) : ::write(fd, data, size);
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done);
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

std::string homeDirectory() {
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
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-')) return false;
    return true;
}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    if (!isValidName(name)) return nullptr;
    auto& stores = opened();
    auto it = stores.find(name);
    if (it != stores.end()) return it->second;
    auto store = std::make_shared<LocalStore>(name);
    store->read();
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
    if (dir == directorySlot()) return;
    directorySlot() = dir;
    opened().clear();
}

std::string LocalStore::directory() { return directorySlot(); }

void LocalStore::setWriter(Writer writer) { writerSlot() = std::move(writer); }

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::string LocalStore::path() const { return directory() + "/" + name_ + ".json"; }

void LocalStore::read() {
    const std::string file = path();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (ec) setAside("can't be looked at"); // exists but unreachable: never write over it blindly
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setAside("can't be read");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions*/ false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAside("is damaged");
        return;
    }
    data_ = std::move(parsed);
}

void LocalStore::setAside(const std::string& why) {
    const std::string file = path();
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec) || ec) continue;
        fs::rename(file, aside, ec);
        if (!ec) {
            damagedCopy_ = aside;
            std::fprintf(stderr, "Local store %s %s; kept aside as %s\n", name_.c_str(), why.c_str(),
                         aside.c_str());
            return;
        }
        break;
    }
    writeRefused_ = true;
    std::fprintf(stderr, "Local store %s %s and can't be kept aside; it won't be written\n", name_.c_str(),
                 why.c_str());
}

bool LocalStore::flush() {
    if (writeRefused_) return false;
    const std::string dir = directory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    static unsigned counter = 0;
    const std::string temp =
        dir + "/." + name_ + ".json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Text that isn't valid UTF-8 is written with replacement characters rather than failing.
    const std::string bytes = data_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path().c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(dir);
    return true;
}

bool LocalStore::clear() {
    data_ = nlohmann::json::object();
    return flush();
}

} // namespace platform
