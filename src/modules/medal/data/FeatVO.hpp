#pragma once
#include <cstdint>

namespace velmora {

// What the medal award operation is told about the player's feats.
class FeatVO {
public:
    // Battles won.
    int32_t sce = 0;
    // Seconds that the battle took.
    int32_t time = 0;
    // Opponent soldiers killed in the battle.
    int32_t kill = 0;
    // Battles won in a row.
    int32_t times = 0;
    // The player's level.
    int32_t level = 0;
};

} // namespace velmora
