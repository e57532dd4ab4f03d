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
    // What a soldier of this health and attack is worth in a fight, a plain soldier (20 health,
    // 4 attack) being 1. Two groups wear each other down in proportion to the square of their
    // numbers times each one's health and blow, so a soldier counts as the root of that product.
    static double weightOf(int hp, int attack);
};

} // namespace velmora
