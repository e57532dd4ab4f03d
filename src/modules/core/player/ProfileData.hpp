#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "utils/Singleton.hpp"

namespace velmora {

// The three save slots (0, 1 and 2) in the local store "Tarnwick". The key `key` of slot s is
// "profile" + s + key (stored by the cookie as "key_profile<s><key>"), so no two slots share a
// key. `order` is the current slot: saves and reads without a slot number use it.
class ProfileData : public Singleton<ProfileData> {
public:
    static constexpr const char* STORE_NAME = "Tarnwick";
    static constexpr const char* SCENARIOS = "scenarios";
    static constexpr const char* PLAYDATA = "playData";
    static constexpr const char* CARRY = "carry";
    static constexpr const char* PACK = "pack";
    static constexpr int SLOTS = 3;

    // One slot's summary for the profile screen: levels won, stars of those levels.
    using SlotSummary = std::array<int32_t, 2>;

    ProfileData();

    int32_t order = 0;
    std::vector<nlohmann::json> profileStore; // holds nothing

    // Writes `data` under the key of the current slot (first made `order` unless that is -1).
    // False when the store did not take it; the game plays on either way.
    bool saveProfile(const std::string& key, const nlohmann::json& data, int32_t order = -1);
    // Makes `order` current and writes null under the key, which reads back as absent.
    bool delProfile(const std::string& key, int32_t order);
    // The stored value of the key in the current slot (first made `order` unless -1), or null.
    nlohmann::json getProfile(const std::string& key, int32_t order = -1);
    // [wins, stars] of slots 0, 1 and 2 from their saved level lists; slot 2 is current after.
    std::vector<SlotSummary> getProfileArr();

    // The store's key of `key` in slot `slot` (without the cookie's prefix).
    static std::string keyOf(int32_t slot, const std::string& key);

private:
    static constexpr const char* PREFIX = "profile";
    static SlotSummary summarise(const nlohmann::json& levels);
};

} // namespace velmora
