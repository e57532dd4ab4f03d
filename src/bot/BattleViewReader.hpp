#pragma once
#include "bot/BattleView.hpp"

namespace platform {
class Stage;
}

namespace velmora {

// Reads the screen for the built-in players: the flags, counts and health bars of the buildings,
// the soldiers on the field, the war bar's tiles and clock, the result screen. It only reads.
class BattleViewReader {
public:
    static BattleView read(const platform::Stage& stage);
};

} // namespace velmora
