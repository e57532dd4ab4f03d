#pragma once
#include <ctime>
#include <string>

#include "modules/replay/ReplayFile.hpp"

namespace velmora {

// Where the replay button keeps finished battles: <store folder>/replays, one file a battle,
// named after its level, difficulty and the local time it was saved
// (level05-normal-20270104-091500.replay; -2, -3, ... when that name is taken). A saved file
// is never written over.
class ReplayFolder {
public:
    ReplayFolder() = delete;

    static std::string directory();
    // The file name for a battle saved at `when` (without the folder and a counter).
    static std::string baseName(const ReplayFile::Contents& record, std::time_t when);
    // Writes `record` to a new file; true with `where` set to its path, or false with the reason.
    static bool save(const ReplayFile::Contents& record, std::string& where);
};

} // namespace velmora
