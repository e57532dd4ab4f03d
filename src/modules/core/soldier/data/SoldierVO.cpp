/*
 * Combines a catalogue type with the player's bonuses into one soldier's values: 20 hit points and
 * a health bonus of 5 give 25.
 */
#include "modules/core/soldier/data/SoldierVO.hpp"

#include "modules/core/player/PlayerData.hpp"
#include "modules/core/soldier/SoldierData.hpp"
#include "modules/core/soldier/data/SoldierCFVO.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void SoldierVO::reset(int32_t id) {
    const PlayerData& player = PlayerData::ins();
    // Starts at zeros, so an unknown id with no health bonus gives 0 hit points and
    // Soldier::revive ends that life at once.
    SoldierCFVO type;
    if (auto found = SoldierData::ins().getSoldierCFVO(id)) type = *found;
    else Debug::trace(std::string("SoldierVO.reset: no soldier type"), id);
    cfID = id;
    name = type.name;
    attack = type.attack + player.attack;
    hp = type.hp + player.health;
    speed = type.speed + player.speed;
    interval = type.interval;
    death = type.death;
    des = type.des;
}

} // namespace velmora
