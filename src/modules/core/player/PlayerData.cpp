/*
 * Keeps the player's numbers and goods places and turns them into JSON and back. The online saves
 * go to the game services while logged in; the local ones hand the same properties and id lists to
 * a saver that is set from outside. Reading back is lenient: a missing or malformed value leaves
 * what memory holds, so resetProgress() must run before another slot's record is read, or the old
 * values would show through.
 */
#include "modules/core/player/PlayerData.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "modules/core/goods/GoodsData.hpp"
#include "platform/core/Callback.hpp"
#include "platform/services/GameServices.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// The static inside the function is made on first use, so it exists whatever order the program's
// other statics start in. It is empty until setProfileSaver() is called.
PlayerData::ProfileSaver& profileSaver() {
    static PlayerData::ProfileSaver saver;
    return saver;
}

// A saved number as the read-back takes it: present, a number and not 0.
bool takeNonZero(const nlohmann::json& from, const char* key, int32_t& into) {
    // Whenever this gives false `into` keeps its value, so a saved 0 does not overwrite what
    // memory holds.
    if (!from.is_object() || !from.contains(key) || !from[key].is_number()) return false;
    // Read as a double so that any JSON number fits: 3.7 becomes 3, and 5000000000 becomes
    // 2147483647. NaN is turned away because the clamp would let it through and casting it to an
    // integer is undefined.
    const auto v = from[key].get<double>();
    if (v == 0 || std::isnan(v)) return false;
    // A hand-edited store may hold anything: out of range loads as the nearest whole number.
    into = static_cast<int32_t>(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
    return true;
}

} // namespace

void PlayerData::setProfileSaver(ProfileSaver saver) { profileSaver() = std::move(saver); }

// Each place gets an object of its own, and the lists keep this length: reading back replaces
// entries but never adds any.
PlayerData::PlayerData() : Singleton("PlayerModel has already existed") {
    for (int i = 0; i < CARRY_PLACES; ++i) carry.push_back(std::make_shared<GoodsVO>());
    for (int i = 0; i < PACK_PLACES; ++i) pack.push_back(std::make_shared<GoodsVO>());
}

// Gives the largest level whose square does not exceed xp: 323 gives 17 and 324 gives 18. The
// square root is only a first guess that the two loops correct. The squares are taken in 64 bits
// because 46341 * 46341 no longer fits in 32.
int32_t PlayerData::levelFor(int32_t xp) {
    if (xp <= 0) return 0;
    auto level = static_cast<int32_t>(std::sqrt(static_cast<double>(xp)));
    while (int64_t(level + 1) * (level + 1) <= xp) ++level; // exact whatever the rounding
    while (int64_t(level) * level > xp) --level;
    return level;
}

// Level 46340 needs 2147395600; from 46341 on the result stays at INT32_MAX, which levelFor()
// turns back into 46340.
int32_t PlayerData::xpFor(int32_t level) {
    return level <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(int64_t(level) * level, INT32_MAX));
}

// Changing xp does not move the level by itself, so call this after adding experience.
void PlayerData::updateLevel() { level = levelFor(xp); }

void PlayerData::resetProgress() {
    firstPlay = true;
    name = "Tovin";
    level = xp = coinsUsed = 0;
    health = attack = speed = interval = 0;
    // New objects rather than cleared ones, so whoever still holds an old place's goods sees no
    // change in them.
    for (auto& place : carry) place = std::make_shared<GoodsVO>();
    for (auto& place : pack) place = std::make_shared<GoodsVO>();
}

void PlayerData::setCoins(int32_t value) {
    if (value == _coins) return;
    _coins = value;
}

// firstPlay is false whatever the field holds, so a record read back by updatePlayer() no longer
// counts as a first play.
nlohmann::json PlayerData::userProperties() const {
    return {{"firstPlay", false}, {"level", level},       {"xp", xp},
            {"coinsUsed", coinsUsed}, {"health", health}, {"attack", attack},
            {"speed", speed},     {"interval", interval}};
}

// The position in the list is the place number, which is why an empty place is written as -1 and
// not left out.
nlohmann::json PlayerData::goodsIds(const std::vector<std::shared_ptr<GoodsVO>>& places) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& g : places) ids.push_back(g ? g->cfID : -1);
    return ids;
}

// The three saves check the login again because each can also be called alone.
void PlayerData::saveData() {
    if (!platform::GameServices::ins().isLoggedIn()) return;
    savePlayer();
    saveCarry();
    savePack();
}

void PlayerData::savePlayer() {
    auto& services = platform::GameServices::ins();
    if (!services.isLoggedIn()) return;
    services.setUserProperties(userProperties());
}

void PlayerData::saveCarry() {
    auto& services = platform::GameServices::ins();
    if (!services.isLoggedIn()) return;
    services.put("carry", goodsIds(carry), platform::callback(this, &PlayerData::onCarrySaved));
}

void PlayerData::savePack() {
    auto& services = platform::GameServices::ins();
    if (!services.isLoggedIn()) return;
    services.put("pack", goodsIds(pack), platform::callback(this, &PlayerData::onPackSaved));
}

// The reply is only traced; no state here depends on it.
void PlayerData::onCarrySaved(const nlohmann::json& reply) {
    Debug::trace(std::string("data saved!!!!!!!!!!!!!!!!!!"), reply.dump());
}

void PlayerData::onPackSaved(const nlohmann::json& reply) {
    Debug::trace(std::string("data saved!!!!!!!!!!!!!!!!!!"), reply.dump());
}

void PlayerData::localSaveData() {
    localSavePlayer();
    localSaveCarry();
    localSavePack();
}

void PlayerData::localSave(const std::string& key, const nlohmann::json& value) {
    // Calling an empty std::function throws, so a save made before the saver is set is traced and
    // dropped.
    if (!profileSaver()) {
        Debug::trace(std::string("PlayerData: no profile store to save into"), key);
        return;
    }
    profileSaver()(key, value);
}

void PlayerData::localSavePlayer() {
    // Brings the field in memory into line with the false that userProperties() writes;
    // savePlayer() leaves it as it is.
    firstPlay = false;
    localSave("playData", {{"name", "Guest"}, {"userProperties", userProperties()}});
}

void PlayerData::localSaveCarry() { localSave("carry", goodsIds(carry)); }

void PlayerData::localSavePack() { localSave("pack", goodsIds(pack)); }

// Each part is checked by itself, so a record with only a name still sets the name.
void PlayerData::updatePlayer(const nlohmann::json& saved) {
    if (!saved.is_object()) return;
    if (saved.contains("name") && saved["name"].is_string() && !saved["name"].get<std::string>().empty())
        name = saved["name"].get<std::string>();
    if (!saved.contains("userProperties") || !saved["userProperties"].is_object()) return;
    const nlohmann::json& props = saved["userProperties"];
    if (props.contains("firstPlay") && props["firstPlay"].is_boolean()) firstPlay = props["firstPlay"].get<bool>();
    // The level is taken as saved, not worked out from xp; updateLevel() does that when it is
    // called.
    takeNonZero(props, "level", level);
    takeNonZero(props, "xp", xp);
    takeNonZero(props, "coinsUsed", coinsUsed);
    takeNonZero(props, "health", health);
    takeNonZero(props, "attack", attack);
    takeNonZero(props, "speed", speed);
    takeNonZero(props, "interval", interval);
}

// Goes by position and stops at the shorter list. For four places and a saved [7, -1, "x"], only
// the first can change: -1 and the text are skipped, and the fourth has no entry.
void PlayerData::updatePlaces(std::vector<std::shared_ptr<GoodsVO>>& places, const nlohmann::json& saved) {
    if (!saved.is_array()) return;
    for (size_t i = 0; i < places.size() && i < saved.size(); ++i) {
        const nlohmann::json& entry = saved[i];
        if (!entry.is_number()) continue;
        const auto id = static_cast<int32_t>(entry.get<double>());
        if (id == -1) continue;
        // An id the catalogue no longer has would leave a hole; the place keeps what it holds.
        auto goods = GoodsData::ins().getGoodsCFVOByID(id);
        // Skipping one unknown id does not stop the places after it from being read.
        if (!goods) {
            Debug::trace(std::string("PlayerData: saved goods id not in the catalogue"), id);
            continue;
        }
        places[i] = goods->goodsVO();
    }
}

void PlayerData::updateCarry(const nlohmann::json& saved) { updatePlaces(carry, saved); }

void PlayerData::updatePack(const nlohmann::json& saved) { updatePlaces(pack, saved); }

} // namespace velmora
