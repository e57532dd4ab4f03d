/*
 * Turns a finished battle into a file in the replays folder. Saving makes the folder, builds a
 * name from level, difficulty and local time, then tries that name with rising counters until one
 * is free and writes the composed text there. The one string `where` carries either the new path
 * or the reason for failure.
 */
#include "modules/replay/ReplayFolder.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "platform/core/AtomicFile.hpp"
#include "platform/store/LocalStore.hpp"

namespace velmora {

namespace {
// Enough names for every battle saved in one second.
constexpr int MAX_COUNTER = 1000;
} // namespace

std::string ReplayFolder::directory() { return platform::LocalStore::directory() + "/replays"; }

std::string ReplayFolder::baseName(const ReplayFile::Contents& record, std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char level[24];
    // The screens number levels from 1.
    std::snprintf(level, sizeof level, "level%02d", record.record.level + 1);
    return std::string(level) + "-" + BattleRecord::difficultyName(record.record.hardness) + "-" + stamp;
}

bool ReplayFolder::save(const ReplayFile::Contents& record, std::string& where) {
    const std::string dir = directory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        where = "can't make the folder " + dir + " (" + ec.message() + ")";
        return false;
    }
    const std::string base = dir + "/" + baseName(record, std::time(nullptr));
    for (int n = 1; n <= MAX_COUNTER; ++n) {
        // The first try has no counter and the second gets "-2", so a third battle with the same
        // base name ends in "-3.replay".
        const std::string file = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".replay";
        struct stat st {};
        // Only ENOENT proves a name free. lstat doesn't follow links, so even a link that points
        // nowhere counts as taken.
        if (::lstat(file.c_str(), &st) == 0 || errno != ENOENT) continue;
        std::string why;
        if (!platform::AtomicFile::replace(file, ReplayFile::compose(record), why)) {
            where = why;
            return false;
        }
        where = file;
        return true;
    }
    where = "every name for it in " + dir + " is taken";
    return false;
}

} // namespace velmora
