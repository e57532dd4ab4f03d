#pragma once
#include <optional>

#include "modules/core/scenario/data/BattleRecord.hpp"
#include "modules/replay/ReplayFile.hpp"

namespace platform {
class Stage;
struct HostOptions;
} // namespace platform

namespace velmora {

// Ties the battle's record to what keeps and plays it: the battle keeper (kept battles,
// --record, the last finished battle), the profile screen's resume, the result screen's replay
// button, and --replay. Start-up calls start() once the game is built and finish() once the
// host has stopped.
class RecordWiring {
public:
    RecordWiring() = delete;

    static void start(platform::Stage& stage, const platform::HostOptions& options);
    // The run is ending (window closed, SIGTERM, Leave, the end of a headless run): the battle
    // going is kept at once, and a replay played to its end is checked against its result.
    static void finish();

    // Rebuilds `record`'s battle in the current slot: its inputs played again as fast as the
    // machine goes with nothing drawn (headless: tick by tick as always), to the very tick where
    // it stood; then the battle is paused, by the pause key, which the record keeps like any
    // input so that a battle resumed twice pauses there both times.
    static void resume(const BattleRecord& record);
    // Plays a replay on no profile slot, to its end or to `tick`. False when its level is not one.
    static bool startReplay(const ReplayFile::Contents& replay, std::optional<long long> tick, bool holdAtEnd);
};

} // namespace velmora
