/*
 * Builds the list of clip names a battle can show and has each one cached. A name is an art prefix
 * followed by a catalogue id and, for bases and soldiers, a state suffix. Harbor names come from
 * the level's placements, the rest from the catalogue stores, so those stores must be filled
 * before either method is called.
 */
#include "modules/core/scenario/BattleClips.hpp"

#include "modules/core/ball/BallData.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/effect/EffectData.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/primitive/Primitive.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/soldier/SoldierData.hpp"
#include "modules/core/spell/Spell.hpp"
#include "modules/core/spell/SpellData.hpp"

namespace velmora {

namespace {

// Two placements with the same id give the same names twice; the repeats stay in the list, and
// caching converts a name only once.
template <class Placements>
void addPlacements(std::vector<std::string>& out, const std::string& prefix, const Placements& list,
                   std::initializer_list<const char*> suffixes) {
    for (const auto& p : list)
        for (const char* suffix : suffixes) out.push_back(prefix + std::to_string(p->cfID()) + suffix);
}

} // namespace

std::vector<std::string> BattleClips::namesFor(const ScenarioVO* level) {
    std::vector<std::string> out;
    if (level) {
        // A harbor shows its art's first state; a base also plays its door opening and closing.
        addPlacements(out, ResData::BASE_PREFIX, level->baseCF1Store, {"", Base::IDLE, Base::DOOR_OPENING, Base::DOOR_CLOSING});
        addPlacements(out, ResData::CAMP_PREFIX, level->campCF1Store, {""});
        addPlacements(out, ResData::CANNON_PREFIX, level->cannonCF1Store, {""});
        addPlacements(out, ResData::GATE_PREFIX, level->gateCF1Store, {""});
    }
    for (int flag = 0; flag < 2; ++flag) out.push_back(Harbor::FLAG_PREFIX + std::to_string(flag));
    // The whole catalogue is listed, not just what the level places: 5 soldier types would give 20
    // names.
    for (const auto& s : SoldierData::ins().soldierCFStore)
        for (const char* state : {Soldier::STAND, Soldier::RUN, Soldier::ATTACK, Soldier::DEATH})
            out.push_back(ResData::SOLDIER_PREFIX + std::to_string(s->id) + state);
    for (const auto& b : BallData::ins().ballCFStore) out.push_back(ResData::BALL_PREFIX + std::to_string(b->id));
    for (const auto& e : EffectData::ins().effectCFStore) out.push_back(ResData::EFFECT_PREFIX + std::to_string(e->id));
    for (const auto& s : SpellData::ins().spellStore) out.push_back(Spell::PREFIX + std::to_string(s->id));
    return out;
}

// The bases must go first: the loop below names their door clips again but passes no still
// picture, so it has to find them already cached.
void BattleClips::cacheFor(const ScenarioVO* level) {
    // A base's door frames are cached with its idle picture as their still base.
    if (level)
        for (const auto& base : level->baseCF1Store) Base::cacheArt(base->cfID());
    for (const auto& name : namesFor(level)) Primitive::cacheFrames(name);
}

} // namespace velmora
