#pragma once
#include <functional>
#include <optional>
#include <string>

#include "modules/replay/ReplayFile.hpp"

namespace velmora {

// The battle in progress of a profile slot, kept so that it survives quitting: the battle's
// record in the replay format, in a file of its own beside the profile store
// (<store folder>/Tarnwick.slot<N>.replay), replaced atomically on every save so that a kill at
// any instant leaves the last whole record. The slot's progress in the store is never touched
// here: a battle kept or refused costs the slot nothing.
//
// A battle kept while it is played (keep) is written on a thread of its own, so that a frame
// never waits for the disk; removing a kept battle is queued behind those writes. Every other
// call here first waits for what was queued, so it sees the files as they were asked to be.
//
// A kept file that can't be used (damaged, too large, or made by another build, which would not
// play it the same) is moved aside to <file>.refused-<n> with one line on stderr, and the slot
// has no battle to resume.
class SavedBattle {
public:
    SavedBattle() = delete;

    static std::string path(int slot);
    // Writes the record of the slot's battle; false (and `why`) when it could not.
    static bool save(int slot, const ReplayFile::Contents& record, std::string& why);
    // Writes it as save does, but later and on another thread; `failed` runs there, with the
    // reason, when it could not (or at once, for a record over the size limit).
    using Failed = std::function<void(const std::string& why)>;
    static void keep(int slot, const ReplayFile::Contents& record, Failed failed);
    // Waits until every write and removal asked for so far is done.
    static void finishWrites();
    // The slot's kept battle, if there is a usable one.
    static std::optional<ReplayFile::Contents> load(int slot);
    // Whether a file is kept for the slot (usable or not: load() tells).
    static bool exists(int slot);
    // Forgets the slot's battle (finished, quit or abandoned): the file goes once the writes
    // queued before are done.
    static void remove(int slot);
    // Removes what runs killed mid-save left beside the kept battles.
    static void removeLeftovers();
    // The build that records are marked with and that may read them.
    static std::string build();
    // Tests put another build in; empty restores the program's own.
    static void setBuildForTests(const std::string& build);

private:
    // The file's bytes, or false (and `why`) when they would be over the size limit.
    static bool compose(const ReplayFile::Contents& record, std::string& text, std::string& why);
    static bool write(const std::string& folder, const std::string& file, const std::string& text, std::string& why);
    static void setAside(const std::string& file, const std::string& why);
};

} // namespace velmora
