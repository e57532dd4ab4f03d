/*
 * Keeps one resumable battle per slot on disk, with a single queue carrying the writes and
 * removals that needn't be waited for. Calls that look at the files or write them directly drain
 * that queue first, so they can't overtake a job asked for earlier. Loading accepts only what the
 * current build can read and renames the rest out of the way.
 */
#include "modules/replay/SavedBattle.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "modules/core/player/ProfileData.hpp"
#include "platform/core/AtomicFile.hpp"
#include "platform/core/ProgramBuild.hpp"
#include "platform/core/RegularFile.hpp"
#include "platform/core/WriteQueue.hpp"
#include "platform/store/LocalStore.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {
std::string& buildOverride() {
    static std::string build;
    return build;
}

// Shared by all slots, so a removal asked for after a keep lines up behind it and the file doesn't
// come back.
platform::WriteQueue& writes() {
    static platform::WriteQueue queue;
    return queue;
}
} // namespace

std::string SavedBattle::build() {
    if (!buildOverride().empty()) return buildOverride();
    const std::string id = platform::ProgramBuild::id();
    // A program without a build id still marks its records, so that they read back here.
    return id.empty() ? "unknown" : id;
}

void SavedBattle::setBuildForTests(const std::string& build) { buildOverride() = build; }

std::string SavedBattle::path(int slot) {
    return platform::LocalStore::directory() + "/" + ProfileData::STORE_NAME + ".slot" + std::to_string(slot) + ".replay";
}

bool SavedBattle::save(int slot, const ReplayFile::Contents& record, std::string& why) {
    // An older keep still in the queue would otherwise land after this write and replace the newer
    // record.
    finishWrites();
    std::string text;
    return compose(record, text, why) && write(platform::LocalStore::directory(), path(slot), text, why);
}

// Failure reaches `failed` by two routes: on the caller's thread before anything is queued when
// the text is too large, or from the queued job when the write fails. An empty `failed` is allowed
// and tested on both.
void SavedBattle::keep(int slot, const ReplayFile::Contents& record, Failed failed) {
    std::string text, why;
    // Composed here, so that the job holds only plain bytes and names: it may still be waiting
    // while the program ends.
    if (!compose(record, text, why)) {
        if (failed) failed(why);
        return;
    }
    // The names are taken now: the store's folder is the one of the battle being kept.
    writes().add([folder = platform::LocalStore::directory(), file = path(slot), text = std::move(text),
                  failed = std::move(failed)] {
        // The job needs a reason string of its own, since the outer one is gone once keep returns.
        std::string why;
        if (!write(folder, file, text, why) && failed) failed(why);
    });
}

void SavedBattle::finishWrites() { writes().finish(); }

bool SavedBattle::compose(const ReplayFile::Contents& record, std::string& text, std::string& why) {
    text = ReplayFile::compose(record);
    // Never write what the next start would refuse to read.
    if (text.size() <= ReplayFile::MAX_BYTES) return true;
    // Reached only above the limit of 16 << 20 = 16777216 bytes; a text of exactly that size is
    // still written.
    why = "the battle's record would be larger than the limit of " +
          platform::RegularFile::describeSize(ReplayFile::MAX_BYTES);
    return false;
}

bool SavedBattle::write(const std::string& folder, const std::string& file, const std::string& text, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = "can't make the folder " + folder + " (" + ec.message() + ")";
        return false;
    }
    return platform::AtomicFile::replace(file, text, why);
}

bool SavedBattle::exists(int slot) {
    finishWrites();
    struct stat st {};
    return ::lstat(path(slot).c_str(), &st) == 0;
}

std::optional<ReplayFile::Contents> SavedBattle::load(int slot) {
    const std::string file = path(slot);
    // This also drains the queue, so the read below sees the last record kept. A slot without a
    // file returns here and nothing is reported or set aside.
    if (!exists(slot)) return std::nullopt;
    auto read = ReplayFile::load(file, build());
    // A record from another build carries no contents either, so it takes the same way out as a
    // damaged one.
    if (read.ok()) return std::move(read.contents);
    setAside(file, read.error);
    return std::nullopt;
}

// Takes the first free number from 1 up: with .refused-1 present, the file becomes .refused-2. The
// check comes before the rename because rename would silently replace an earlier refused file.
void SavedBattle::setAside(const std::string& file, const std::string& why) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file + ".refused-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (std::rename(file.c_str(), aside.c_str()) == 0) {
            std::fprintf(stderr, "The kept battle %s can't be resumed: %s; set aside as %s, the profile's progress is untouched\n",
                         file.c_str(), why.c_str(), aside.c_str());
            return;
        }
        // A failed rename ends the search; the file stays where it is and the shorter message
        // below is printed.
        break;
    }
    std::fprintf(stderr, "The kept battle %s can't be resumed: %s\n", file.c_str(), why.c_str());
}

void SavedBattle::remove(int slot) {
    // The path is worked out now, not when the job runs, so a later change of the store's folder
    // can't redirect the removal.
    writes().add([file = path(slot)] {
        std::error_code ec;
        fs::remove(file, ec);
    });
}

void SavedBattle::removeLeftovers() {
    finishWrites();
    for (int slot = 0; slot < ProfileData::SLOTS; ++slot) platform::AtomicFile::removeLeftovers(path(slot));
}

} // namespace velmora
