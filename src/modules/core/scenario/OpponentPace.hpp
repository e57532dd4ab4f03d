#pragma once
#include <cstdint>

namespace velmora {

class ScenarioVO;

// How soon and how often the opponent attacks on each tab of the level select. The level's own
// `first` and `interval` are its pace on the second tab (normal); the first tab (easy) gives the
// player more time before the first attack and between waves, the third (hard) less. Together
// with the casts each tab grants, this makes a tab a different battle even for a player who
// casts nothing.
class OpponentPace {
public:
    // Factors on the level's delays, by difficulty value (2 easy, 1 normal, 0 hard).
    static constexpr double EASY_FIRST = 1.2;
    static constexpr double EASY_INTERVAL = 1.2;
    static constexpr double HARD_FIRST = 0.8;
    static constexpr double HARD_INTERVAL = 0.8;

    // Milliseconds from the battle's start to the opponent's first attack.
    static double firstAttackMs(const ScenarioVO& level);
    // Milliseconds between two later attacks.
    static double intervalMs(const ScenarioVO& level);

private:
    static double scaled(int32_t ms, int32_t hardness, double easy, double hard);
};

} // namespace velmora
