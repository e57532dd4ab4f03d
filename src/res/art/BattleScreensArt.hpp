#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The screens that stand over a battle: the war bar, pause, the battle report, help and the
// floating tip panel.
class BattleScreensArt {
public:
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
