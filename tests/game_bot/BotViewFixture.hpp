#pragma once
#include <string>

#include "bot/BattleView.hpp"

namespace velmora::testing {

// A battle as the screen shows it, built by hand: buildings are 60x60 pictures centred on
// their place, the four spell tiles sit at the bottom.
inline HarborView building(const std::string& kind, int side, double x, double y, int friends = 0, int enemies = 0) {
    HarborView h;
    h.kind = kind;
    h.side = side;
    h.place = {x, y};
    h.picture = {x - 30, y - 30, 60, 60};
    h.friends = friends;
    h.enemies = enemies;
    h.friendPower = friends;
    h.enemyPower = enemies;
    h.hp = h.maxHp = 60;
    return h;
}

inline BattleView battle() {
    BattleView v;
    v.inBattle = true;
    v.spellTiles = {StagePoint{167, 575}, StagePoint{230, 575}, StagePoint{293, 575}, StagePoint{356, 575}};
    return v;
}

} // namespace velmora::testing
