#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

class Ball;
class Effect;
class Harbor;
class ScenarioVO;
class Soldier;
class Spell;

// The battle's registry and the keeper of the level store. It owns the pools of every soldier,
// ball, spell and effect (made once, then only revived and retired), the live soldiers by side,
// the harbors on the field, the two soldier caps, the player's and the opponent's selections
// and the orders that send soldiers from them; and the 27 level records with their loading
// from a profile and saving into it. The battle controller resets it after every battle.
//
// Pools are taken from the end and given back at the front, so the object that came back
// longest ago is reused first. An object is in its pool at most once: giving back an object
// that is already there (a soldier that finishes its death after a teardown has refilled the
// pools) changes nothing.
class ScenarioData : public platform::Object, public Singleton<ScenarioData> {
public:
    static constexpr int SOLDIERS = 100;
    static constexpr int BALLS = 100;
    static constexpr int SPELLS = 30;
    static constexpr int EFFECTS = 200;
    // The profile key of the saved level list.
    static constexpr const char* SCENARIOS = "scenarios";
    // Effect 5: the burst where a soldier lands through a gate.
    static constexpr int32_t TRANSMIT_EFFECT = 5;

    ScenarioData() : Singleton("ScenarioModel has already existed") {}

    int32_t maxNumFriends = 0;
    int32_t maxNumEnemeies = 0;
    std::vector<std::shared_ptr<ScenarioVO>> scenarioStore;
    std::vector<std::shared_ptr<Soldier>> soldiersPoolBak, soldiersPool;
    std::vector<std::shared_ptr<Ball>> ballsPoolBak, ballsPool;
    std::vector<std::shared_ptr<Spell>> spellsPoolBak, spellsPool;
    std::vector<std::shared_ptr<Effect>> effectsPoolBak, effectsPool;
    std::vector<std::shared_ptr<Soldier>> friends;
    std::vector<std::shared_ptr<Soldier>> enemeies;
    std::vector<std::shared_ptr<Harbor>> harborStore;
    std::vector<std::shared_ptr<Harbor>> friendAliance;
    std::vector<std::shared_ptr<Harbor>> enemeyAliance;

    // --- start-up ---
    // Makes the pools, once: 100 soldiers, 100 balls, 30 spells, 200 effects.
    void init();
    // Hands the level store's fill operation to the configuration parser.
    static void registerLevelStore();
    // The "registry" section of the state dump.
    static void registerDump();
    nlohmann::json dump() const;

    // --- pools ---
    // The last free object, taken out of its pool; null when the pool is empty.
    std::shared_ptr<Soldier> takeSoldier();
    std::shared_ptr<Ball> takeBall();
    std::shared_ptr<Spell> takeSpell();
    std::shared_ptr<Effect> takeEffect();
    // Puts the object at the front of its pool unless it is there already.
    void giveBackSoldier(const std::shared_ptr<Soldier>& s);
    void giveBackBall(const std::shared_ptr<Ball>& b);
    void giveBackSpell(const std::shared_ptr<Spell>& s);
    void giveBackEffect(const std::shared_ptr<Effect>& e);

    // Every free agent of the pools forgets its earlier lives (see Primitive::startAfresh).
    void startPoolsAfresh();
    // Full pools, no soldiers, caps 0, no harbors, no selections.
    void resetScenario();

    // --- harbors and soldiers ---
    // Moves the harbor to the end of harborStore.
    void addHarbor(const std::shared_ptr<Harbor>& harbor);
    void removeHarbor(const Harbor* harbor);
    int numFriendHarbors() const;
    // Harbors not the player's (the opponent's and the neutral ones).
    int numOppsite() const;
    // Files the soldier under its side (side 0: nowhere).
    void addSoldier(const std::shared_ptr<Soldier>& soldier);
    void removeSoldier(const Soldier* soldier);
    // friends followed by enemeies.
    std::vector<std::shared_ptr<Soldier>> total() const;
    int numFriends() const { return static_cast<int>(friends.size()); }
    int numEnemeies() const { return static_cast<int>(enemeies.size()); }
    // Both caps from the bases in harborStore.
    void countMaxNum();

    // The player's order: half the soldiers of the selected harbors (rounded up, at most 10).
    void attackEnemies(const std::shared_ptr<Harbor>& target);
    // The opponent's order: from the harbors of enemeyAliance, which it empties, half of the
    // gathered soldiers (0.7 when the player holds at most one harbor), rounded down, at most 50.
    void attackFriends(const std::shared_ptr<Harbor>& target);

    // --- level store ---
    // One level record per `scenario` child; level 0 is opened and becomes the current level.
    void saveInScenarioStore(const pugi::xml_node& scenarios);
    std::shared_ptr<ScenarioVO> getScenario(int32_t id) const;
    // The level after the current one, or null.
    std::shared_ptr<ScenarioVO> nextScenario() const;
    // The open level nearest the end; the first level when none is open.
    std::shared_ptr<ScenarioVO> lastOpenScenario() const;
    // Loads a profile's saved level list (null or shorter lists reset the levels they miss).
    void updateData(const nlohmann::json& saved);
    // Saves every level's progress into the current profile; false when it was not saved.
    bool localSaveScenarioData() const;

private:
    // Step 4 of both orders: the first n soldiers of the shuffled list jump or walk.
    void sendOut(const std::vector<std::shared_ptr<Soldier>>& gathered, size_t n, const std::shared_ptr<Harbor>& target);
};

} // namespace velmora
