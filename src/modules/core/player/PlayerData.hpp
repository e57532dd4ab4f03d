#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/core/goods/data/GoodsVO.hpp"
#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The one record of the player: experience, coins, the army bonuses that every soldier and
// base gets, and the goods places. It belongs to the profile slot in play: choosing a slot
// reads it back, and the medal award after every battle saves it there.
//
// The player's level follows the experience that battles add: level L is reached with L * L
// experience (1 at 1, 10 at 100, 18 at 324), so each level asks a little more play than the
// one before.
class PlayerData : public platform::Object, public Singleton<PlayerData> {
public:
    static constexpr int CARRY_PLACES = 4;
    static constexpr int PACK_PLACES = 45;

    // Writes a value under a key of the current profile slot and says whether the store took
    // it. The profile store lives in a later layer, so it hands this in at start-up.
    using ProfileSaver = std::function<bool(const std::string& key, const nlohmann::json& value)>;
    static void setProfileSaver(ProfileSaver saver);

    PlayerData();

    bool firstPlay = true;
    std::string name = "Tovin";
    int32_t level = 0;
    int32_t xp = 0;

    // The level that `xp` experience reaches, and the experience that reaches `level`.
    static int32_t levelFor(int32_t xp);
    static int32_t xpFor(int32_t level);
    // The level catches up with the experience.
    void updateLevel();
    // Back to a new player's record (before a slot's saved record is read back).
    void resetProgress();

    int32_t coins() const { return _coins; }
    void setCoins(int32_t value);

    int32_t coinsUsed = 0;
    // Added to every soldier's hit points, attack and speed when its record is set up.
    int32_t health = 0;
    int32_t attack = 0;
    int32_t speed = 0;
    // Milliseconds taken off every base's breeding interval.
    int32_t interval = 0;
    std::vector<std::shared_ptr<GoodsVO>> carry;
    std::vector<std::shared_ptr<GoodsVO>> pack;
    // One copy of every goods catalogue entry, in document order.
    std::vector<std::shared_ptr<GoodsVO>> store;

    // Online saves: only while the game services report the player as logged in.
    void saveData();
    void savePlayer();
    void saveCarry();
    void savePack();
    // Saves into the current profile slot.
    void localSaveData();
    void localSavePlayer();
    void localSaveCarry();
    void localSavePack();

    // Reads back a saved `playData` object, `carry` or `pack` list; a missing one (null)
    // changes nothing.
    void updatePlayer(const nlohmann::json& saved);
    void updateCarry(const nlohmann::json& saved);
    void updatePack(const nlohmann::json& saved);

    // The user properties both saves write (firstPlay false, the level, experience and bonuses).
    nlohmann::json userProperties() const;
    // The goods ids of a list of places, -1 for an empty place.
    static nlohmann::json goodsIds(const std::vector<std::shared_ptr<GoodsVO>>& places);

private:
    int32_t _coins = 5000;

    void localSave(const std::string& key, const nlohmann::json& value);
    static void updatePlaces(std::vector<std::shared_ptr<GoodsVO>>& places, const nlohmann::json& saved);
    void onCarrySaved(const nlohmann::json& reply);
    void onPackSaved(const nlohmann::json& reply);
};

} // namespace velmora
