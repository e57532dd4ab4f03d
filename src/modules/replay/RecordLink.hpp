#pragma once
#include <functional>
#include <string>

#include "modules/replay/ReplayFile.hpp"

namespace velmora {

// What the screens ask of the battle's record: to rebuild a kept battle where it stood, and to
// save the record of the battle just finished as a replay. Start-up hands in both (the record
// and the ticks that replay it live above the screens); until then a resume starts nothing and
// a replay can't be saved.
class RecordLink {
public:
    RecordLink() = delete;

    // Rebuilds the battle of `record` in the current slot and shows it paused where it stood.
    using Resumer = std::function<void(const ReplayFile::Contents& record)>;
    // Saves the last finished battle's record; true with `where` set to the file written, or
    // false with `where` set to why not.
    using ReplaySaver = std::function<bool(std::string& where)>;

    static void useResumer(Resumer resumer);
    static void useReplaySaver(ReplaySaver saver);

    // False when no resumer is handed in.
    static bool resume(const ReplayFile::Contents& record);
    static bool canSaveReplay();
    static bool saveReplay(std::string& where);

private:
    static Resumer& resumer();
    static ReplaySaver& saver();
};

} // namespace velmora
