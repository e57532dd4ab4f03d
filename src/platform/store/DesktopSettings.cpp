/*
 * Loads the desktop settings from a JSON file and writes them back whole. use() resets everything
 * to the defaults, remembers the path and stream, and lets read() overlay the values that are
 * usable. The switch setters save as soon as a value changes, while setWindow() only records the
 * place for a later save(). With no path named, changes stay in memory and save() reports success.
 */
#include "platform/store/DesktopSettings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "velmora";
constexpr const char* kFile = "settings.json";

// An absolute folder from the environment, else empty (the XDG rules ignore a relative one).
std::string absoluteEnv(const char* name) {
    // An unset, empty or relative value gives an empty string, which defaultPath() treats as no
    // folder.
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

// A missing key is no complaint, but one of the wrong kind is added to `bad`. Both give nullopt,
// so the caller's value_or keeps the default.
std::optional<bool> readSwitch(const nlohmann::json& doc, const char* key, std::vector<std::string>& bad) {
    const auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    bad.push_back(key);
    return std::nullopt;
}

std::optional<int> readWhole(const nlohmann::json& place, const char* key) {
    const auto it = place.find(key);
    if (it == place.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    // Checked while still a long long, since narrowing to int first could bring a huge number back
    // into range. Width and height pass here too and meet their tighter limits in inBounds().
    if (value < -DesktopSettings::MAX_PLACE || value > DesktopSettings::MAX_PLACE) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<DesktopSettings::WindowPlace> readPlace(const nlohmann::json& doc, std::vector<std::string>& bad) {
    const auto it = doc.find("window");
    if (it == doc.end()) return std::nullopt;
    if (it->is_object()) {
        const auto x = readWhole(*it, "x"), y = readWhole(*it, "y");
        const auto w = readWhole(*it, "width"), h = readWhole(*it, "height");
        // All four numbers or none: a window with a good x and y but no height is reported as one
        // bad value.
        if (x && y && w && h) return DesktopSettings::WindowPlace{*x, *y, *w, *h};
    }
    bad.push_back("window");
    return std::nullopt;
}

// Writes `bytes` to a temporary file beside `target` and renames it over `target`.
bool replaceFile(const std::string& target, const std::string& bytes, std::string& why) {
    const fs::path path(target);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        why = "can't make the folder " + path.parent_path().string() + " (" + ec.message() + ")";
        return false;
    }
    // The temporary file sits in the target's own folder because rename can't cross file systems.
    // The process id keeps two running programs from writing to the same one.
    const std::string temp = path.parent_path().string() + "/." + path.filename().string() + ".tmp-" +
                             std::to_string(::getpid());
    // O_TRUNC reuses a leftover of the same name, and O_NOFOLLOW refuses to write through a
    // symbolic link there.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = std::string("can't create a file there (") + std::strerror(errno) + ")";
        return false;
    }
    // A short write counts as a failure. The fsync comes before the rename, so the settings name
    // is not given to data that has yet to reach the disk.
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         ::fsync(fd) == 0;
    const int writeErrno = errno;
    // close stands first in the test so that the descriptor is released even when the write
    // failed.
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        why = std::string("can't write it (") + std::strerror(writeErrno ? writeErrno : EIO) + ")";
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        // The reason is built before unlink, which may change errno.
        why = std::string("can't replace it (") + std::strerror(errno) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

DesktopSettings& DesktopSettings::ins() {
    static DesktopSettings settings;
    return settings;
}

std::string DesktopSettings::defaultPath() {
    std::string config = absoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = absoluteEnv("HOME");
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/" + kFolder + "/" + kFile;
}

// This drops the path and the stream too, so later changes are not saved until use() names a file
// again.
void DesktopSettings::reset() {
    *this = DesktopSettings();
}

void DesktopSettings::use(const std::string& path, std::ostream& diagnostics) {
    reset();
    path_ = path;
    // Kept for later saves, so the stream must outlive them or be replaced by another use() or a
    // reset().
    diagnostics_ = &diagnostics;
    if (!path_.empty()) read(diagnostics);
}

bool DesktopSettings::inBounds(const WindowPlace& p) {
    return p.width >= MIN_WIDTH && p.height >= MIN_HEIGHT && p.width <= MAX_SIDE && p.height <= MAX_SIDE &&
           p.x >= -MAX_PLACE && p.x <= MAX_PLACE && p.y >= -MAX_PLACE && p.y <= MAX_PLACE;
}

void DesktopSettings::read(std::ostream& diagnostics) {
    struct stat st {};
    // Only a missing file is passed over silently; after other stat failures the read below is
    // still tried.
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return; // a first run: the defaults
    const auto fallBack = [&](const std::string& why) {
        diagnostics << "velmora: the settings file " << path_ << " can't be used (" << why << "); using the defaults\n";
    };
    std::string why;
    const auto text = RegularFile::read(path_, MAX_BYTES, why);
    if (!text) return fallBack(why);
    // With exceptions off, malformed text yields a discarded value that is not an object, so the
    // next test covers both cases.
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions*/ false);
    if (!doc.is_object()) return fallBack("it is not a JSON object of settings");
    std::vector<std::string> bad;
    soundOn_ = readSwitch(doc, "sound", bad).value_or(soundOn_);
    musicOn_ = readSwitch(doc, "music", bad).value_or(musicOn_);
    fullScreen_ = readSwitch(doc, "fullScreen", bad).value_or(fullScreen_);
    window_ = readPlace(doc, bad);
    // readPlace() names the window as bad only when it returns nothing, so it can't be listed
    // twice. A place 100 wide parses but is dropped here, being under MIN_WIDTH.
    if (window_ && !inBounds(*window_)) {
        window_.reset();
        bad.push_back("window");
    }
    if (bad.empty()) return;
    std::string names;
    for (const auto& b : bad) names += (names.empty() ? "" : ", ") + b;
    diagnostics << "velmora: the settings file " << path_ << " holds unusable values (" << names
                << "); using the defaults for them\n";
}

void DesktopSettings::setSoundOn(bool on) {
    // Setting the present value again costs no disk write. After a real change the new value stays
    // in force even if the save fails.
    if (on == soundOn_) return;
    soundOn_ = on;
    save();
}

void DesktopSettings::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    save();
}

void DesktopSettings::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    save();
}

void DesktopSettings::setWindow(const WindowPlace& place) {
    // An empty window_ compares unequal to any place, so the first valid one is stored.
    if (!inBounds(place) || window_ == place) return;
    window_ = place;
}

bool DesktopSettings::save() {
    if (path_.empty()) return true;
    // The document is built afresh, so keys not listed here vanish from the file on the next save,
    // and a value that was unusable is replaced by its default.
    nlohmann::json doc = {{"sound", soundOn_}, {"music", musicOn_}, {"fullScreen", fullScreen_}};
    // With no place kept, the key is left out, and the next read takes that as no window rather
    // than a bad one.
    if (window_)
        doc["window"] = {{"x", window_->x}, {"y", window_->y}, {"width", window_->width}, {"height", window_->height}};
    std::string why;
    if (replaceFile(path_, doc.dump(1) + "\n", why)) return true;
    if (diagnostics_) *diagnostics_ << "velmora: the settings could not be saved to " << path_ << ": " << why << '\n';
    return false;
}

} // namespace platform
