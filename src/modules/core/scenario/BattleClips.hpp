#pragma once
#include <string>
#include <vector>

namespace velmora {

class ScenarioVO;

// The animations a battle plays, converted to cached frames before the battle starts. A clip
// converted on first use costs its conversion in the middle of a fight (up to tens of
// milliseconds for a soldier's four states), so the battle asks for all of them when its level
// loads: the level's harbors in every state, the flags, and the agents the catalogues name
// (every soldier type, ball, effect and spell), which any battle may call up. The cache lives
// for the whole run, so each name is converted once per run.
class BattleClips {
public:
    // The linkage names a battle on `level` may play (null: the agents and flags only).
    static std::vector<std::string> namesFor(const ScenarioVO* level);
    // Converts every one of them not cached yet.
    static void cacheFor(const ScenarioVO* level);
};

} // namespace velmora
